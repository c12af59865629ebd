#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Matches one authored UI call (a button's click bound in a scene) against the names a component
// declares, and calls the match.
class UiEventTable {
public:
    UiEventTable(std::string_view method, const std::string& argument) : method_(method), argument_(argument) {}

    // `handler` takes nothing or the call's argument string.
    template <typename F> void operator()(std::string_view name, F&& handler)
    {
        if (name != method_)
            return;
        ++calls_;
        if constexpr (std::is_invocable_v<F, const std::string&>)
            handler(argument_);
        else
            handler();
    }

    int calls() const { return calls_; }

private:
    std::string_view method_;
    const std::string& argument_;
    int calls_ = 0;
};

// A component whose operations scenes can bind to buttons by name. Declare each one once:
//
//     void UiEvents(engine::UiEventTable& events) override
//     {
//         events("StoryModeButton", [this] { StoryModeButton(); });
//         events("ToggleMissionsTutorial", [this](const std::string& a) { ToggleMissionsTutorial(a == "true"); });
//     }
//
// Called when a bound button is clicked, for every component of the bound object that declares
// the name, after the button's code listeners.
class UiEventReceiver {
public:
    virtual ~UiEventReceiver() = default;
    virtual void UiEvents(UiEventTable& events) = 0;
};

} // namespace engine
