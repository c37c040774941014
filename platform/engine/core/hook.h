#pragma once
// A hook: a list of handlers that the platform runs when something happens and the game binds
// (an enemy died, an ad closed).
//
//   engine::Hook<EnemyVitals&> onEnemyDied;
//   uint64_t token = onEnemyDied.bind([](EnemyVitals& e) { ... });   // or `+= handler`
//   onEnemyDied(enemy);                                              // runs every handler
//   onEnemyDied.unbind(token);
//
// Handlers run in binding order; one bound twice runs twice. A handler bound or unbound while
// the hook runs takes effect from the next run: a run holds the list as it began, and a change
// meanwhile makes a new one (so that a run allocates nothing).

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args> class Hook {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    // Returns a token for unbind; tokens are never 0 and never reused.
    Token bind(Handler handler) {
        editable().push_back({++lastToken_, std::move(handler)});
        return lastToken_;
    }
    Hook& operator+=(Handler handler) {
        bind(std::move(handler));
        return *this;
    }
    void unbind(Token token) {
        if (handlers_) std::erase_if(editable(), [token](const Entry& e) { return e.token == token; });
    }
    void clear() { handlers_.reset(); }
    size_t size() const { return handlers_ ? handlers_->size() : 0; }

    void operator()(Args... args) const {
        if (!handlers_) return;
        const std::shared_ptr<const std::vector<Entry>> run = handlers_; // a handler may bind or unbind
        for (const Entry& e : *run) e.handler(args...);
    }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    // The list to change: a copy when a run (or a copy of the hook) holds the current one.
    std::vector<Entry>& editable() {
        if (!handlers_)
            handlers_ = std::make_shared<std::vector<Entry>>();
        else if (handlers_.use_count() > 1)
            handlers_ = std::make_shared<std::vector<Entry>>(*handlers_);
        return *handlers_;
    }
    std::shared_ptr<std::vector<Entry>> handlers_;
    Token lastToken_ = 0;
};

} // namespace engine
