#include "platform/Resources.h"

#include "platform/Background.h"
#include "platform/Engine.h"
#include "platform/FileIO.h"
#include "platform/JsonText.h"
#include "platform/LoadError.h"
#include "platform/Log.h"
#include "platform/SceneFile.h"
#include "platform/World.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <atomic>
#include <future>

namespace engine {

bool ResourceRequest::isDone()
{
    if (taken_)
        return true;
    if (future_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    text_ = future_.get();
    taken_ = true;
    return true;
}

const std::optional<std::string>& ResourceRequest::text()
{
    isDone();
    return text_;
}

Resources::Resources(Engine& engine, std::filesystem::path root) : engine_(&engine), root_(std::move(root)) {}

Resources::~Resources() = default;

void Resources::SetRoot(std::filesystem::path root)
{
    root_ = std::move(root);
    ForgetTemplates();
    caches_.clear();
}

namespace {

// Resource paths are relative and stay inside the assets folder.
bool IsSafeRelative(std::string_view path)
{
    if (path.empty() || path.front() == '/')
        return false;
    std::filesystem::path p{std::string(path)};
    return std::none_of(p.begin(), p.end(), [](const auto& part) { return part == ".."; });
}

} // namespace

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path,
                                                        std::initializer_list<std::string_view> extensions) const
{
    if (!IsSafeRelative(path))
        return std::nullopt;
    std::error_code ec;
    for (std::string_view ext : extensions) {
        std::filesystem::path p = root_ / (std::string(path) + std::string(ext));
        if (std::filesystem::is_regular_file(p, ec))
            return p;
    }
    return std::nullopt;
}

bool Resources::Exists(std::string_view path, std::initializer_list<std::string_view> extensions) const
{
    return Resolve(path, extensions).has_value();
}

std::optional<std::string> Resources::LoadText(std::string_view path,
                                               std::initializer_list<std::string_view> extensions) const
{
    auto file = Resolve(path, extensions);
    if (!file)
        return std::nullopt;
    return FileIO::ReadFile(*file);
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) const
{
    auto file = Resolve(path, {".json"});
    if (!file)
        return std::nullopt;
    auto text = FileIO::ReadFile(*file);
    if (!text)
        return std::nullopt;
    try {
        return JsonText::Parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        throw LoadError(std::string(path) + ".json: not valid JSON: " + e.what());
    }
}

std::vector<std::string> Resources::ListAll(std::string_view folder,
                                            std::initializer_list<std::string_view> extensions) const
{
    std::vector<std::string> out;
    if (!folder.empty() && !IsSafeRelative(folder))
        return out;
    const std::filesystem::path dir = root_ / std::string(folder);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        return out;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (ec || !it->is_regular_file())
            continue;
        const std::string ext = it->path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end())
            continue;
        std::filesystem::path rel = std::filesystem::relative(it->path(), root_, ec);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path,
                                                      std::initializer_list<std::string_view> extensions) const
{
    auto file = Resolve(path, extensions);
    return std::make_shared<ResourceRequest>(RunInBackground([file]() -> std::optional<std::string> {
        if (!file)
            return std::nullopt;
        return FileIO::ReadFile(*file);
    }));
}

GameObject* Resources::LoadTemplate(std::string_view path)
{
    const std::string key(path);
    if (auto it = templates_.find(key); it != templates_.end())
        return it->second;
    return BuildTemplate(key, LoadJson(path));
}

GameObject* Resources::BuildTemplate(const std::string& path, const std::optional<nlohmann::json>& json)
{
    if (!json) {
        Log::Error("[Resources] no template at '" + path + "'");
        return nullptr;
    }
    GameObject* t = SceneFile::BuildTemplate(*json, path + ".json", *engine_);
    templates_[path] = t;
    return t;
}

std::vector<GameObject*> Resources::LoadTemplates(const std::vector<std::string>& paths)
{
    // A few: the files are small, and the frame thread builds while they parse.
    constexpr unsigned kParsers = 4;
    // One parse per path, each handed over through its own promise, so that the templates can be
    // built in order while the later files are still being parsed.
    std::vector<std::promise<std::optional<nlohmann::json>>> parsed(paths.size());
    std::vector<std::future<std::optional<nlohmann::json>>> results;
    for (auto& p : parsed)
        results.push_back(p.get_future());
    // Decided here: the parsers must not look at the cache while templates are added to it.
    std::vector<bool> cached;
    for (const std::string& path : paths)
        cached.push_back(templates_.count(path) != 0);
    std::atomic<std::size_t> next{0};
    auto parse = [&] {
        for (std::size_t i = next++; i < paths.size(); i = next++) {
            try {
                parsed[i].set_value(cached[i] ? std::nullopt : LoadJson(paths[i]));
            } catch (...) {
                parsed[i].set_exception(std::current_exception());
            }
        }
    };
    // Declared after the promises: leaving early (a malformed file) waits for the parsers first.
    std::vector<std::future<void>> parsers;
    for (unsigned i = 0; i < kParsers; ++i)
        parsers.push_back(RunInBackground(parse));

    std::vector<GameObject*> out;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::optional<nlohmann::json> json = results[i].get();
        auto known = templates_.find(paths[i]);
        out.push_back(known != templates_.end() ? known->second : BuildTemplate(paths[i], json));
    }
    return out;
}

namespace {

// Builds the tree of a template file until its root object's children begin: the root's own
// members, components among them, are all there is to read before those.
class TemplateHead final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit TemplateHead(nlohmann::json& into) : dom_(into, false) {}

    bool null() override { return dom_.null(); }
    bool boolean(bool v) override { return dom_.boolean(v); }
    bool number_integer(number_integer_t v) override { return dom_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) override { return dom_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) override { return dom_.number_float(v, s); }
    bool string(string_t& v) override { return dom_.string(v); }
    bool binary(binary_t& v) override { return dom_.binary(v); }
    bool start_object(std::size_t n) override
    {
        ++depth_;
        return dom_.start_object(n);
    }
    bool key(string_t& k) override
    {
        // {"objects": [ {root} ]} puts the root three levels down; a bare root is the file.
        if (depth_ == 1 && rootDepth_ == 0)
            rootDepth_ = k == "objects" ? 3 : 1;
        if (depth_ == rootDepth_ && k == "children")
            return false;
        return dom_.key(k);
    }
    bool end_object() override
    {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) override
    {
        ++depth_;
        return dom_.start_array(n);
    }
    bool end_array() override
    {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    nlohmann::detail::json_sax_dom_parser<nlohmann::json> dom_;
    int depth_ = 0;
    int rootDepth_ = 0;
};

std::optional<nlohmann::json> ComponentOfRoot(const nlohmann::json& doc, std::string_view type)
{
    const nlohmann::json* root = SceneFile::TemplateRoot(doc);
    if (!root || !root->is_object())
        return std::nullopt;
    auto components = root->find("components");
    if (components == root->end() || !components->is_array())
        return std::nullopt;
    for (const nlohmann::json& c : *components)
        if (c.is_object() && c.value("type", std::string()) == type)
            return c;
    return std::nullopt;
}

} // namespace

std::optional<nlohmann::json> Resources::PeekRootComponent(std::string_view path, std::string_view type) const
{
    auto file = Resolve(path, {".json"});
    auto text = file ? FileIO::ReadFile(*file) : std::nullopt;
    if (!text) {
        Log::Error("[Resources] no template at '" + std::string(path) + "'");
        return std::nullopt;
    }
    nlohmann::json head;
    TemplateHead reader(head);
    // Read to the end (no children) or stopped at the children: either way the head is whole.
    if (JsonText::TryStream(*text, reader).has_value()) {
        if (auto found = ComponentOfRoot(head, type))
            return found;
    }
    // Faulty text, or components after the children: the whole file, as a build reads it.
    auto whole = LoadJson(path);
    return whole ? ComponentOfRoot(*whole, type) : std::nullopt;
}

void Resources::ForgetTemplates()
{
    for (auto& [path, t] : templates_)
        engine_->world().DestroyImmediate(*t);
    templates_.clear();
}

} // namespace engine
