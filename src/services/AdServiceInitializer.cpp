/*
 * Looks up an ad id over the web and initializes the rewarded ads with it. Start stores the
 * configured id before sending the request, because the answer handler falls back to it when the
 * request fails or the reply holds no usable id.
 */
#include "services/AdServiceInitializer.h"

#include "platform/Log.h"
#include "platform/services/Services.h"

#include <nlohmann/json.hpp>

std::optional<AdServiceIdentifier> AdServiceIdentifier::Parse(const std::string& text)
{
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // fails the next check.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    const auto id = json.find("id");
    if (id == json.end() || !id->is_string() || id->get<std::string>().empty())
        return std::nullopt;
    return AdServiceIdentifier{id->get<std::string>()};
}

void AdServiceInitializer::Start()
{
    auto& services = engine::Services::Current();
    gameId = services.Settings().androidGameId;
    // The answer may come after this component is destroyed; the handle then reads empty and the
    // answer is dropped.
    engine::Handle<AdServiceInitializer> self(this);
    lookup_ = services.Web().Get(services.Settings().adIdLookupUrl, [self](const engine::WebResponse& response) {
        if (auto* initializer = self.get())
            initializer->OnLookupDone(response);
    });
}

void AdServiceInitializer::OnLookupDone(const engine::WebResponse& response)
{
    if (!response.ok) {
        engine::Log::Info("[AdServiceInitializer] Ad id lookup failed (" + response.error + "), using " + gameId);
        InitializeAds(gameId);
        return;
    }
    const auto identifier = AdServiceIdentifier::Parse(response.text);
    if (!identifier)
        engine::Log::Warning("[AdServiceInitializer] Ad id lookup answered no id, using " + gameId);
    InitializeAds(identifier ? identifier->id : gameId);
}

void AdServiceInitializer::InitializeAds(const std::string& id)
{
    auto& ads = engine::Services::Current().Rewarded();
    if (ads.IsSupported() && !ads.IsInitialized())
        ads.Initialize(id, false);
}
