/*
 * Turns a profile record into the text shown for it, without touching a window or the system.
 * Numeric codes become words through small tables, labels and some values go through the
 * translator, and numbers are formatted by a local printf helper. The description is prepared in
 * two separate steps, first its line breaks and then the escaping that the message formatter
 * needs.
 */
#include "profiles/profile_summary.h"

#include <cstdarg>
#include <cstdio>

#include "base/ansi_text.h"

namespace {

// Formats into a small buffer and turns to the heap only for 64 characters or more. The arguments
// are copied first because the first pass uses them up. A formatting error gives an empty string.
std::string Printf(const char* format, ...) {
    char small[64];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string out;
    if (n >= 0 && static_cast<std::size_t>(n) < sizeof small) {
        out.assign(small, static_cast<std::size_t>(n));
    } else if (n > 0) {
        // One byte more than the text, for the terminator that vsnprintf writes; the second resize
        // drops it.
        out.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(&out[0], out.size(), format, again);
        out.resize(static_cast<std::size_t>(n));
    }
    va_end(again);
    return out;
}

// A code's text from a short table; codes outside it have no text.
template <std::size_t N>
std::string Lookup(const char* const (&texts)[N], std::int32_t code) {
    return code >= 0 && static_cast<std::size_t>(code) < N ? texts[code] : "";
}

const char* const kFrameSizes[] = {"As Source", "176x144(QCIF)", "352x240(SIF)", "352x288(CIF)",
                                   "640x480",   "704x480",       "704x576",      "720x480"};
const char* const kAudioModes[] = {"Mono", "Stereo", "Dual", "JointStereo"};
const char* const kSpeedQuality[] = {"0", "1", "2", "3"};

}  // namespace

std::vector<std::string> ProfileSummaryLines(const ProfileRecord& p, const Translator& t) {
    // A bit rate above zero means constant bit rate; zero or less shows the quality level instead.
    // The video rate is divided by 1000 and the audio rate is not: 1150000 gives "1150 kbps",
    // while an ABitRate of 224 gives "224 kbps".
    const bool constantBitRate = p.VBitRate > 0;
    const std::string audioMode = Lookup(kAudioModes, p.AMode);
    return {
        t.Translate("VideoCompress") + t.Translate(constantBitRate ? "ConstantBitRate" : "ConstantQuality"),
        constantBitRate ? t.Translate("VideoBitRate") + Printf("%d kbps", p.VBitRate / 1000)
                        : t.Translate("VideoQuality") + Printf("%d", p.VQualityLevel),
        t.Translate("FrameSize") + Lookup(kFrameSizes, p.VPictureSize),
        t.Translate("FrameRate") + Printf("%2.3f fps", static_cast<double>(p.VPictureRate)),
        t.Translate("GOPPattern") + p.VPicturePattern,
        t.Translate("AudioCompress") + (p.ALayer == 1 ? "Layer I" : "Layer II"),
        t.Translate("AudioMode") + (audioMode.empty() ? std::string() : t.Translate(audioMode)),
        t.Translate("AudioBitRate") + Printf("%d kbps", p.ABitRate),
        t.Translate("SpeedQualityIndi") + Lookup(kSpeedQuality, p.SpeedQualityIndicator),
    };
}

std::string ProfileDescriptionText(const ProfileRecord& p, const Translator& t) {
    const std::string source = p.Class == kUserDefineClass ? p.Description : t.Translate(p.Description);
    std::string text;
    text.reserve(source.size());
    const AnsiCodePage& cp = SystemCodePage();
    for (std::size_t i = 0; i < source.size();) {
        const std::size_t size = cp.CharSize(source, i);
        // Going by whole characters keeps a double-byte character whose second byte equals a
        // backslash from being taken for the start of a pair.
        if (size == 1 && source[i] == '\\' && i + 1 < source.size() && source[i + 1] == 'n') {
            text.push_back('\n');
            i += 2;
        } else {
            text.append(source, i, size);
            i += size;
        }
    }
    return std::string(cp.Cut(text, text.size()));
}

std::string EscapeMessageInserts(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (std::size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        if (text[i] != '%' || i + 1 == text.size())
            continue;
        // The formatter reads "%" and the next character as one sequence; keep that pairing.
        const char next = text[++i];
        // Doubling the percent sign makes it literal: "50%1" becomes "50%%1", which the formatter
        // shows as "50%1". In "%%1" the first two characters are taken together, so the text stays
        // as it is; pairing the second percent sign with the 1 would give "%%%1" and bring an
        // insert back.
        if (next >= '0' && next <= '9')
            out.push_back('%');
        out.push_back(next);
    }
    return out;
}
