/*
 * Turns the argument list into a LaunchOptions value in one pass from left to right. Each option
 * either sets a flag or takes the next argument as its value, which is checked on the spot. The
 * first problem puts a text into error and ends the parse, leaving the options read so far in
 * place. Rules that join several options are tested only after the loop, when all of them are
 * known. Callers must look at error before they use the rest.
 */
#include "LaunchOptions.h"
#include <charconv>

namespace {

// Succeeds only if the whole text is one number that fits. from_chars skips no blanks and takes no
// plus sign, and the test of end refuses leftovers such as "12a". In that last case out has
// already been written, so don't use it after a false.
bool parseNumber(const std::string& text, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Takes "1280x800" apart at the first 'x'. "1280x800x2" fails because "800x2" is no number. w and
// h are written only when both sides pass.
bool parseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    long long a = 0, b = 0;
    if (!parseNumber(text.substr(0, x), a) || !parseNumber(text.substr(x + 1), b)) return false;
    // The range is tested on the wide type, before the casts, so a huge number can't be cut down
    // to an int that looks valid.
    if (a < 64 || b < 64 || a > 8192 || b > 8192) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

} // namespace

// args must not hold the program's name, since a word that is no known option is an error. When an
// option with a single value is repeated, the last one counts; --setting and --screenshot-at
// collect theirs.
LaunchOptions LaunchOptions::parse(const std::vector<std::string>& args) {
    LaunchOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, so "--storage --headless" names a folder
        // "--headless". Moving i on here keeps the loop from reading the value as an option; a
        // still refers to the option itself.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                o.error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // Parsing goes on after --help, so a mistake later in the line still sets error, and the
        // caller may find both.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--missing-art") {
            o.missingArt = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--list-microphones") {
            o.listMicrophones = true;
        } else if (a == "--microphone") {
            if (!value(o.microphone)) return o;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--renderer") {
            if (!value(o.renderer)) return o;
            // An empty text given here is refused, so an empty renderer can only mean that the
            // option was absent.
            if (o.renderer != "gl" && o.renderer != "software") {
                o.error = "invalid --renderer '" + o.renderer + "': expected gl or software";
                return o;
            }
        } else if (a == "--size") {
            if (!value(v)) return o;
            if (!parseSize(v, o.width, o.height)) {
                o.error = "invalid --size '" + v + "': expected WIDTHxHEIGHT, each 64 to 8192";
                return o;
            }
        } else if (a == "--frames") {
            if (!value(v)) return o;
            // 0 is allowed. Negative counts are refused, which leaves -1 free to mean that no
            // limit was given.
            if (!parseNumber(v, o.frames) || o.frames < 0) {
                o.error = "invalid --frames '" + v + "': expected a whole number of frames";
                return o;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return o;
        } else if (a == "--storage") {
            if (!value(o.storage)) return o;
        } else if (a == "--setting") {
            if (!value(v)) return o;
            // front() is safe on an empty value, because a text without '=' has already been
            // caught by the first test. Only the shape is tested here;
            // DeploymentSettings::applyAssignment splits at the same place and checks key and
            // form.
            if (v.find('=') == std::string::npos || v.front() == '=') {
                o.error = "invalid --setting '" + v + "': expected KEY=VALUE";
                return o;
            }
            o.settings.push_back(v);
        } else if (a == "--input") {
            if (!value(v)) return o;
            if (!rt::InputScript::parseSteps(v, o.input)) {
                o.error = "invalid --input '" + v +
                          "': expected FRAME:ACTION[,FRAME:ACTION...] with back, minimize, restore, blur, focus, tap@NAME, tap@X,Y, "
                          "press@X,Y, move@X,Y, release@X,Y, key@KEY or resize@WxH";
                return o;
            }
        } else if (a == "--screenshot-at") {
            if (!value(v)) return o;
            auto shot = rt::InputScript::parseShot(v);
            if (!shot) {
                o.error = "invalid --screenshot-at '" + v + "': expected FRAME:FILE";
                return o;
            }
            o.screenshotsAt.push_back(*shot);
        } else if (a == "--tree") {
            if (!value(o.tree)) return o;
        } else if (a == "--monkey") {
            if (!value(v)) return o;
            // At least 1, because 0 stands for no monkey in the checks after the loop.
            if (!parseNumber(v, o.monkey) || o.monkey < 1) {
                o.error = "invalid --monkey '" + v + "': expected a number of inputs, 1 or more";
                return o;
            }
        } else if (a == "--seed") {
            if (!value(v)) return o;
            std::uint64_t seed = 0;
            // Not parseNumber, whose signed type ends at 9223372036854775807 and would refuse the
            // upper half of the seeds. Parsing into an unsigned type also refuses a minus sign.
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (v.empty() || ec != std::errc() || end != v.data() + v.size()) {
                o.error = "invalid --seed '" + v + "': expected a whole number from 0 to 18446744073709551615";
                return o;
            }
            o.seed = seed;
        } else {
            o.error = "unknown option '" + a + "'";
            return o;
        }
    }
    // Made after the loop so that the order of the options doesn't matter. o.seed asks whether a
    // seed was given, not whether it is nonzero, so "--seed 0" alone is an error too. The chain
    // reports one conflict at most, and "--frames 0" counts as given beside --monkey.
    if (o.seed && !o.monkey) o.error = "--seed is the monkey's: it needs --monkey N";
    else if (o.monkey && !o.headless) o.error = "--monkey runs on virtual time: it needs --headless";
    else if (o.monkey && (!o.input.empty() || !o.screenshotsAt.empty() || o.frames >= 0))
        o.error = "--monkey makes its own input and runs until it is done: it takes no --input, --screenshot-at or --frames";
    return o;
}

std::string LaunchOptions::usage() {
    // One literal joined from many, so each line needs its own \n. The defaults and limits in it
    // are plain text: change them together with the code they describe, and list a new option both
    // here and in parse().
    return "Usage: tandrel [options]\n"
           "  --size WxH         the window's (or offscreen) size in pixels; default: the\n"
           "                     largest 16:10 size within 90 % of the desktop, at most\n"
           "                     1280x800 (2560x1600 on screens larger than that);\n"
           "                     headless 1280x800. The book keeps this size and is\n"
           "                     shown scaled when the window changes\n"
           "  --fullscreen       start fullscreen\n"
           "  --headless         no window: draw offscreen on virtual time\n"
           "  --renderer R       gl or software; default: gl on a graphics card, software\n"
           "                     where GL would be rasterised on the CPU anyway\n"
           "  --frames N         stop after N frames (at 24 frames a second)\n"
           "  --screenshot FILE  write the last frame as a PNG file\n"
           "  --storage DIR      keep the app's files in DIR\n"
           "  --setting KEY=VAL  a deployment setting (also TANDREL_KEY in the environment)\n"
           "  --input STEPS      scripted input, e.g. 24:tap@btnNext,48:minimize,60:restore,72:back\n"
           "  --screenshot-at FRAME:FILE  write that frame as a PNG file (repeatable)\n"
           "  --tree FILE        write the visible display tree as JSON at the end\n"
           "  --monkey N         (with --headless) N random inputs on virtual time; fails\n"
           "                     on a crash or a screen with no way back to the cover\n"
           "  --seed S           the monkey's seed: the same seed makes the same run\n"
           "  --missing-art      list the built-in pictures and texts not made yet, and exit\n"
           "  --microphone NAME  record from the device of that name (default: the system's)\n"
           "  --list-microphones list the recording devices' names, and exit\n"
           "  --version          show the version\n"
           "  --help             show this text\n"
           "Keys: F11 toggles fullscreen and Escape leaves it; on a page of the book Right\n"
           "and Left turn the page, Space plays or pauses, Home, Backspace or Escape goes\n"
           "to the cover (Escape does nothing on the cover). Ctrl+Q or closing the window\n"
           "ends the app, as does the device's Back key (the keyboard's Back key or the\n"
           "mouse's Back button).\n"
           "Environment: TANDREL_LOG=1 adds debug detail to the warnings on standard error;\n"
           "TANDREL_<KEY> sets a deployment setting.\n"
           "Exit codes: 0 done, 1 failure at run time, 2 bad command line, 3 a scripted check\n"
           "or the monkey failed.\n";
}
