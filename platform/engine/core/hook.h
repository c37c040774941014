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
// the hook runs takes effect from the next run: the list is copied first.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args> class Hook {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    // Returns a token for unbind; tokens are never 0 and never reused.
    Token bind(Handler handler) {
        handlers_.push_back({++lastToken_, std::move(handler)});
        return lastToken_;
    }
    Hook& operator+=(Handler handler) {
        bind(std::move(handler));
        return *this;
    }
    void unbind(Token token) {
        std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
    }
    void clear() { handlers_.clear(); }
    size_t size() const { return handlers_.size(); }

    void operator()(Args... args) const {
        const std::vector<Entry> handlers = handlers_; // a handler may bind or unbind
        for (const Entry& e : handlers) e.handler(args...);
    }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    Token lastToken_ = 0;
};

} // namespace engine
