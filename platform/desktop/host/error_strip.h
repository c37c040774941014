#pragma once
// The warning a player sees when the content has errors and the game plays on (a picture that
// cannot be read, a height map refused): a strip along the top of the window saying how many
// errors the log holds and the first of them, for ten seconds of real time after the newest.
// It takes no input; the game goes on under it. The log keeps every line for the developer.

#include <string>

namespace engine {
class RenderTexture;
}

namespace engine::desktop {

class ErrorStrip {
public:
    static constexpr float ShowSeconds = 10;

    // Takes up the errors logged since the last call; `seconds` of real time pass.
    void follow(float seconds);
    bool showing() const { return errors_ > 0 && shown_ < ShowSeconds; }
    int errors() const { return errors_; }
    // "2 errors in the game's files (all in the log), the first: <the first>".
    std::string message() const;

    void draw(RenderTexture& screen) const;

private:
    size_t seen_ = 0; // log lines written that were looked at (Log::dropped() counts in)
    int errors_ = 0;
    std::string first_;
    float shown_ = 0; // real seconds since the newest error
};

} // namespace engine::desktop
