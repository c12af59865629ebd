#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A listener list: handlers run synchronously in subscription order. A handler may add or remove
// handlers (itself included) while the event is being raised: removed ones are skipped from then
// on, added ones run from the next raise.
template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;
    struct State; // declared ahead so that Subscription can name it (every compiler we build with)

    Event() : state_(std::make_shared<State>()) {}
    // Copying an object that owns an event (a template instantiated into the scene) must not
    // copy who listens to it: listeners subscribe to the live object. So a copy starts empty.
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&& o) : state_(std::exchange(o.state_, std::make_shared<State>())) {}
    Event& operator=(Event&& o)
    {
        std::swap(state_, o.state_);
        return *this;
    }

    // Cuts its connection when it goes out of scope, so an owner that dies never gets called.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(std::weak_ptr<State> s, Id id) : state_(std::move(s)), id_(id) {}
        Subscription(Subscription&& o) noexcept : state_(std::move(o.state_)), id_(std::exchange(o.id_, 0)) {}
        Subscription& operator=(Subscription&& o) noexcept
        {
            if (this != &o) {
                Reset();
                state_ = std::move(o.state_);
                id_ = std::exchange(o.id_, 0);
            }
            return *this;
        }
        // A copied owner does not inherit the original's connection.
        Subscription(const Subscription&) {}
        Subscription& operator=(const Subscription&)
        {
            Reset();
            return *this;
        }
        ~Subscription() { Reset(); }

        void Reset()
        {
            if (auto s = state_.lock(); s && id_)
                s->Remove(id_);
            state_.reset();
            id_ = 0;
        }
        bool Connected() const { return id_ != 0 && !state_.expired(); }

    private:
        std::weak_ptr<State> state_;
        Id id_ = 0;
    };

    Id Add(Handler h) { return state_->Add(std::move(h)); }
    bool Remove(Id id) { return state_->Remove(id); }
    [[nodiscard]] Subscription Subscribe(Handler h) { return Subscription(state_, Add(std::move(h))); }
    Event& operator+=(Handler h)
    {
        Add(std::move(h));
        return *this;
    }

    void Invoke(Args... args) const
    {
        // Holding the state keeps it alive even if a handler destroys the event's owner.
        std::shared_ptr<State> keep = state_;
        ++keep->depth;
        for (std::size_t i = 0; i < keep->entries.size(); ++i) {
            if (keep->entries[i].id != 0)
                keep->entries[i].handler(args...);
        }
        if (--keep->depth == 0)
            keep->Compact();
    }
    void operator()(Args... args) const { Invoke(args...); }

    std::size_t Count() const
    {
        std::size_t n = 0;
        for (const auto* list : {&state_->entries, &state_->pending})
            for (const auto& e : *list)
                n += e.id != 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }
    void Clear()
    {
        for (auto* list : {&state_->entries, &state_->pending})
            for (auto& e : *list)
                e.id = 0;
        if (state_->depth == 0)
            state_->Compact();
    }

    struct State {
        struct Entry {
            Id id;
            Handler handler;
        };
        std::vector<Entry> entries;
        // Handlers added while raising wait here: growing `entries` then would move the very
        // handler that is running.
        std::vector<Entry> pending;
        Id nextId = 1;
        int depth = 0;

        Id Add(Handler h)
        {
            Id id = nextId++;
            (depth > 0 ? pending : entries).push_back({id, std::move(h)});
            return id;
        }
        bool Remove(Id id)
        {
            for (auto* list : {&entries, &pending}) {
                for (auto& e : *list) {
                    if (e.id == id) {
                        e.id = 0;
                        if (depth == 0)
                            Compact();
                        return true;
                    }
                }
            }
            return false;
        }
        void Compact()
        {
            std::erase_if(entries, [](const Entry& e) { return e.id == 0; });
            for (auto& e : pending)
                if (e.id != 0)
                    entries.push_back(std::move(e));
            pending.clear();
        }
    };

private:
    std::shared_ptr<State> state_;
};

} // namespace engine
