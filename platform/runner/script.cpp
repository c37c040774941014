/*
 * Turns script text into values in two stages: a line is split into tokens, and a token is then
 * read as a typed literal by its spelling alone. The quoted flag carries across, so text in quotes
 * is not taken for a number, path or word. Nothing here keeps state between calls; a bad line or
 * token comes back as an empty result with a message in error.
 */
#include "runner/script.h"

#include "engine/core/portable/float_chars.h"

#include <cstdlib>

namespace engine::runner {

// A blank or comment-only line gives an empty list, which is a success and differs from nullopt.
std::optional<std::vector<Token>> tokenize(const std::string& line, std::string& error) {
    std::vector<Token> tokens;
    size_t i = 0;
    auto blank = [&](size_t at) { return line[at] == ' ' || line[at] == '\t' || line[at] == '\r'; };
    while (i < line.size()) {
        if (blank(i)) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        Token token;
        if (line[i] == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i];
                // Only these two pairs are escapes. In "a\nb" the backslash and the n both stay in
                // the text.
                if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    token.text += line[i + 1];
                    i += 2;
                } else if (c == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    token.text += c;
                    ++i;
                }
            }
            if (!closed) {
                error = "a string is not closed with \"";
                return std::nullopt;
            }
            // Without this test, "a"b would quietly become the two tokens a and b.
            if (i < line.size() && !blank(i) && line[i] != '#') {
                error = "a closing \" must be followed by a blank";
                return std::nullopt;
            }
        } else {
            while (i < line.size() && !blank(i) && line[i] != '#') token.text += line[i++];
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

namespace {
bool parseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // A leading plus is skipped by hand, as the standard from_chars grammar has none.
    if (*begin == '+') ++begin;
    auto result = engine::fromChars(begin, end, out);
    // The whole text must be used up, so 1.5x is not a number.
    return result.ec == std::errc() && result.ptr == end;
}
} // namespace

std::optional<Literal> parseLiteral(const Token& token, std::string& error) {
    Literal lit;
    lit.source = token.quoted ? "\"" + token.text + "\"" : token.text;
    const std::string& t = token.text;
    if (token.quoted) {
        lit.kind = Literal::Kind::String;
        lit.text = t;
        return lit;
    }
    if (t == "true" || t == "false") {
        lit.kind = Literal::Kind::Bool;
        lit.boolean = t == "true";
        return lit;
    }
    if (t == "none") {
        lit.kind = Literal::Kind::None;
        return lit;
    }
    if (!t.empty() && t[0] == '@') {
        // The last colon splits, so @A:B:C is the path A:B and the class C.
        const size_t colon = t.rfind(':');
        lit.kind = colon == std::string::npos ? Literal::Kind::Object : Literal::Kind::Component;
        lit.text = t.substr(1, colon == std::string::npos ? std::string::npos : colon - 1);
        if (colon != std::string::npos) lit.className = t.substr(colon + 1);
        if (lit.text.empty() || (lit.kind == Literal::Kind::Component && lit.className.empty())) {
            error = "\"" + t + "\" is not @PATH or @PATH:CLASS";
            return std::nullopt;
        }
        return lit;
    }
    if (!t.empty() && t[0] == '[') {
        if (t.back() != ']') {
            error = "\"" + t + "\" is not a vector [x,y] or [x,y,z] (written without blanks)";
            return std::nullopt;
        }
        const std::string inner = t.substr(1, t.size() - 2);
        size_t start = 0;
        // The test is <= so that a trailing comma still yields one empty part, which parseNumber
        // refuses: [1,2,] fails, and so does [].
        while (start <= inner.size()) {
            const size_t comma = inner.find(',', start);
            const std::string part =
                inner.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            double value = 0;
            if (!parseNumber(part, value)) {
                error = "\"" + t + "\" is not a vector of numbers [x,y] or [x,y,z] (written without blanks)";
                return std::nullopt;
            }
            lit.elements.push_back(value);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        lit.kind = Literal::Kind::Vector;
        return lit;
    }
    double value = 0;
    if (parseNumber(t, value)) {
        lit.kind = Literal::Kind::Number;
        lit.number = value;
        // The spelling decides, not the value: 3 is an integer, 3.0 and 1e3 are not.
        lit.integer = t.find_first_of(".eE") == std::string::npos;
        return lit;
    }
    // A mistyped number such as 1.5x ends up here as a word, so a caller that needs a number must
    // test the kind.
    lit.kind = Literal::Kind::Word;
    lit.text = t;
    return lit;
}

bool splitIndex(const std::string& text, std::string& name, int& index) {
    index = -1;
    const size_t open = text.find('[');
    if (open == std::string::npos) {
        name = text;
        return !name.empty();
    }
    // An index needs a name before it and must end the text. For Save.slots[3], open is 10 and the
    // length 13, which leaves 13 - 10 - 2 = 1 digit.
    if (text.back() != ']' || open == 0) return false;
    name = text.substr(0, open);
    const std::string digits = text.substr(open + 1, text.size() - open - 2);
    if (digits.empty()) return false;
    auto result = engine::fromChars(digits.data(), digits.data() + digits.size(), index);
    return result.ec == std::errc() && result.ptr == digits.data() + digits.size() && index >= 0;
}

} // namespace engine::runner
