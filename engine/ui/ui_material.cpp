/*
 * Builds material instances from a fixed table of names, each with at most one starting float, and
 * stores their float properties by name. NewMaterial looks the name up and copies the table value
 * into a fresh instance, so later changes to one instance do not reach the table or other
 * instances.
 */
#include "engine/ui/ui_material.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

// Holds views, not strings, so entries must be built from text that lives as long as the program,
// such as literals.
struct MaterialDefinition {
    std::string_view name;
    std::string_view floatName; // empty: none
    float value;
};

// The materials templates and panels name. The grey ones start fully grey; code turns them down.
constexpr std::array kMaterials = {
    MaterialDefinition{"BtnGrayMat", UiMaterial::kGreyAmount, 1},
    MaterialDefinition{"UIGray", UiMaterial::kGreyAmount, 1},
    MaterialDefinition{"BtnPartnerGray", UiMaterial::kGreyAmount, 1},
    MaterialDefinition{"SocksGray", UiMaterial::kGreyAmount, 1},
    MaterialDefinition{"GrayScale", UiMaterial::kGreyAmount, 0},
    MaterialDefinition{"ShinyFX", "", 0},
    MaterialDefinition{"AlphaIntensity", "_AlphaIntensity_Fade_1", 1},
};

const MaterialDefinition* Definition(std::string_view name) {
    const auto it = std::find_if(kMaterials.begin(), kMaterials.end(),
                                 [&](const MaterialDefinition& d) { return d.name == name; });
    return it == kMaterials.end() ? nullptr : &*it;
}

} // namespace

void UiMaterial::SetFloat(std::string_view property, float value) {
    // The map's transparent comparator allows a lookup by view; a std::string is built only when
    // the property is new.
    const auto it = m_floats.find(property);
    if (it != m_floats.end()) {
        it->second = value;
    } else {
        m_floats.emplace(std::string(property), value);
    }
}

float UiMaterial::GetFloat(std::string_view property) const {
    const auto it = m_floats.find(property);
    // A stored 0 and a missing property look the same here; HasFloat tells them apart.
    return it == m_floats.end() ? 0.f : it->second;
}

bool UiMaterial::HasFloat(std::string_view property) const { return m_floats.find(property) != m_floats.end(); }

// Only the result is clamped: after setting 1.5 this gives 1 while GetFloat still gives 1.5.
float UiMaterial::GreyAmount() const { return std::clamp(GetFloat(kGreyAmount), 0.f, 1.f); }

UiMaterialPtr NewMaterial(std::string_view name) {
    auto material = std::make_shared<UiMaterial>(std::string(name));
    if (const MaterialDefinition* d = Definition(name)) {
        // A known material may have no float, as "ShinyFX" does; it gets no warning, and HasFloat
        // stays false for it.
        if (!d->floatName.empty()) material->SetFloat(d->floatName, d->value);
    } else {
        Log::Once(LogLevel::Warning, "material." + std::string(name),
                  "material: \"" + std::string(name) + "\" is not a known material; drawn in its own colours");
    }
    return material;
}

bool IsKnownMaterial(std::string_view name) { return Definition(name) != nullptr; }

} // namespace engine
