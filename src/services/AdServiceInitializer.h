#pragma once

#include "platform/Component.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class WebRequest;
struct WebResponse;
} // namespace engine

// What the ad-id lookup answers: {"id": "..."}.
struct AdServiceIdentifier {
    std::string id;
    // Nothing unless the text is a JSON object with a string member "id".
    static std::optional<AdServiceIdentifier> Parse(const std::string& text);
};

// Starts the rewarded-ad service with the game id of the day: the maker's lookup may name a new
// one; without an answer the configured id is used.
class AdServiceInitializer : public engine::ComponentOf<AdServiceInitializer> {
public:
    static constexpr const char* LOOKUP_PATH = "/query/quor-android";

    std::string gameId;

    void Start() override;
    void OnLookupDone(const engine::WebResponse& response);

private:
    void InitializeAds(const std::string& id);

    std::shared_ptr<const engine::WebRequest> lookup_;
};
