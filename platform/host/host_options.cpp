/*
 * Turns the command line into a HostOptions, reading the arguments from left to right. Options
 * start from their defaults, and a repeated one takes its last value. The first bad argument ends
 * the parse with null and a message, so a half-filled result does not reach the caller.
 */
#include "platform/host/host_options.h"

#include <charconv>
#include <string_view>

namespace wm {

namespace {
template <class T>
bool parseNumber(std::string_view s, T& out) {
    // Succeeds when the whole text is one number that fits T. "12" passes; "12x", an empty text
    // and an overflowing number fail.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
} // namespace

const char* hostUsage() {
    return "usage: meadow [--fullscreen | --windowed] [--headless] [--monkey] [--locked]\n"
           "              [--frames N] [--scene NAME] [--seed S] [--input FILE] [--trace FILE]\n"
           "              [--screenshot FILE.png] [--data DIR] [--size WxH]\n";
}

std::optional<HostOptions> parseHostOptions(int argc, char** argv, std::string& error) {
    HostOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Steps `i` past the value it returns, so the loop does not read it as an option. The next
        // argument is taken whatever it looks like: "--scene --headless" names a scene
        // "--headless".
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--monkey") {
            o.monkey = true;
        } else if (a == "--locked") {
            o.locked = true;
        } else if (a == "--fullscreen" || a == "--windowed") {
            o.fullscreen = a == "--fullscreen";
        } else if (a == "--frames" || a == "--seed") {
            auto v = value();
            if (!v) return std::nullopt;
            if (a == "--frames") {
                // Zero is accepted and negatives are refused, so the unlimited -1 comes from the
                // default alone.
                if (!parseNumber(*v, o.frames) || o.frames < 0) {
                    error = "--frames needs a whole number of frames";
                    return std::nullopt;
                }
            } else {
                std::uint64_t s = 0;
                // Parsing into an unsigned type also refuses a minus sign, so "-1" is an error and
                // does not wrap round to a huge seed.
                if (!parseNumber(*v, s)) {
                    error = "--seed needs a whole number";
                    return std::nullopt;
                }
                o.seed = s;
            }
        } else if (a == "--scene" || a == "--input" || a == "--trace" || a == "--screenshot" ||
                   a == "--data") {
            auto v = value();
            if (!v) return std::nullopt;
            std::string s(*v);
            if (a == "--scene") o.scene = s;
            if (a == "--input") o.inputFile = s;
            if (a == "--trace") o.traceFile = s;
            if (a == "--screenshot") o.screenshotFile = s;
            if (a == "--data") o.dataDir = s;
        } else if (a == "--size") {
            auto v = value();
            if (!v) return std::nullopt;
            // Splits at the first 'x': "800x600" gives 800 and 600, while "800x600x2" fails
            // because "600x2" is not a whole number.
            auto x = v->find('x');
            if (x == std::string_view::npos || !parseNumber(v->substr(0, x), o.width) ||
                !parseNumber(v->substr(x + 1), o.height) || o.width < 64 || o.height < 64 ||
                o.width > 8192 || o.height > 8192) {
                error = "--size needs WIDTHxHEIGHT in pixels (64..8192)";
                return std::nullopt;
            }
        } else if (a == "--help" || a == "-h") {
            // Help takes the same way out as a bad option, null with a text in `error`, so a
            // caller has to compare that text with "help" to tell them apart.
            error = "help";
            return std::nullopt;
        } else {
            error = "unknown option " + std::string(a);
            return std::nullopt;
        }
    }
    return o;
}

} // namespace wm
