#pragma once
// Named materials with float properties, as graphics draw with them. The renderer knows one
// effect: the float "_GrayScale_Fade_1" is the grey amount (0 = own colours, 1 = fully grey), in
// every material that has it. Other properties are kept for the code that reads them back.
//
// The game's materials are a fixed table (NewMaterial): each call makes a new instance with the
// table's floats. A graphic keeps its own instance or shares one that a panel hands it.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class UiMaterial {
public:
    static constexpr std::string_view kGreyAmount = "_GrayScale_Fade_1";

    explicit UiMaterial(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    void SetFloat(std::string_view property, float value);
    // 0 when the property was never set.
    float GetFloat(std::string_view property) const;
    bool HasFloat(std::string_view property) const;
    // Every float, by name.
    const std::map<std::string, float, std::less<>>& Floats() const { return m_floats; }
    // "_GrayScale_Fade_1" clamped to 0..1.
    float GreyAmount() const;

private:
    std::string m_name;
    std::map<std::string, float, std::less<>> m_floats;
};

using UiMaterialPtr = std::shared_ptr<UiMaterial>;

// The grey material of buttons that cannot be used.
inline constexpr std::string_view kButtonGreyMaterial = "BtnGrayMat";

// A new instance of the named material with its table floats ("BtnGrayMat": grey amount 1). A name
// outside the table gives a material without floats (drawn in its own colours; logged once).
UiMaterialPtr NewMaterial(std::string_view name);
// Whether the table has the name.
bool IsKnownMaterial(std::string_view name);

} // namespace engine
