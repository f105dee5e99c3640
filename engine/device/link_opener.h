#pragma once
// Opens links in the system's browser or mail program: only http, https and mailto links, handed
// to the opener program (xdg-open) as its one argument, never through a shell. Headless (and in
// tests) the links are recorded instead of opened.
#include "engine/device/child_process.h"
#include "engine/device/json_lines_file.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LinkMode { Open, Record };
enum class LinkResult { Opened, Recorded, Refused, Failed };

struct LinkOptions {
    LinkMode mode = LinkMode::Record;
    std::string program = "xdg-open"; // the opener; tests put a fake one here
    std::filesystem::path recordFile; // "links.jsonl" in the data folder; empty: memory only
};

class LinkOpener {
public:
    static constexpr const char* FileName = "links.jsonl";

    explicit LinkOpener(LinkOptions options);

    // Refused (logged) unless the link is allowed. Open mode starts the opener and returns at once.
    LinkResult Open(std::string_view link);
    // Reaps finished openers; call once per frame.
    void Update();
    // Links opened or recorded, in order.
    const std::vector<std::string>& Links() const { return m_links; }
    std::size_t RunningOpeners() const { return m_children.size(); }

    // http://host..., https://host... or mailto:address, with no spaces or control characters.
    static bool IsAllowedLink(std::string_view link);

private:
    LinkOptions m_options;
    std::unique_ptr<JsonLinesFile> m_record;
    std::vector<std::string> m_links;
    std::vector<std::unique_ptr<ChildProcess>> m_children;
};

} // namespace engine
