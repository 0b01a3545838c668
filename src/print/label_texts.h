#pragma once
// What a part label says: the texts of each label, computed once from the job (shared by the
// window, korvadel-tab labels and every output), and its lines made to fit a width at words.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/job.h"

namespace korvadel {
class SettingsBlock;
}

namespace korvadel::print {

// The texts of one label, UTF-8.
struct LabelContent {
    std::string heading;  // customer - job
    std::string jobName;  // the job's part of the heading, which a long customer name leaves whole
    std::string number;   // "RB 7"
    std::string size;     // "720 x 560" with the banding marks
    std::string pieces;   // "KOM 4" or "KOM 4 (1/3, ukupno 10)"
    std::string text;     // the element's label text
    std::string material; // code and name
    bool grain = false;
    std::vector<std::string> info; // non-empty information texts, in field order
    std::string barcode;           // what the barcode encodes, also printed below it
};

struct LabelRequest {
    std::string customerName;           // stored bytes
    std::string jobName;                // UTF-8, the job file's name without ".tab"
    std::vector<std::size_t> elements;  // 0-based positions; empty: every element
    int every = 0;                      // 0: one label per element; n: one per n pieces
    std::string jobCode{};              // the job's code (model/files/job_code.h) for the barcode
};

[[nodiscard]] std::vector<LabelContent> labelContents(const Job& job, const LabelRequest& request,
                                                      const SettingsBlock& settings);

// The labels one at a time: `each` gets the labels labelContents would build, in order, and
// stops them by returning false. A run of millions of labels then never holds more than one.
using LabelSink = std::function<bool(const LabelContent&)>;
void forEachLabel(const Job& job, const LabelRequest& request, const SettingsBlock& settings, const LabelSink& each);
// A source of labels for the outputs: calls its argument with each label until it returns false.
using LabelSource = std::function<void(const LabelSink&)>;
[[nodiscard]] LabelSource labelSource(const Job& job, const LabelRequest& request, const SettingsBlock& settings);

// How many labels labelContents would build, counted without building them.
[[nodiscard]] std::size_t labelCount(const Job& job, const LabelRequest& request);
// More labels than this are printed only when asked for (the window asks; korvadel-tab wants
// --max-labels): each is a page or a place on one, and a slip of "every" can mean millions.
inline constexpr std::size_t kLabelsWithoutAsking = 10000;

// The text lines above a label's barcode, in order: heading, number and size, pieces, label text
// and material (those two only when there is one). The information texts follow them, placed by
// each output as it has room.
struct LabelLine {
    std::string text;
    bool bold = false;
    bool grain = false; // the line beside which the grain mark goes
    // A line of numbers is never cut inside a number: it takes a shorter wording, then a smaller
    // size, and only then loses whole words at its end.
    bool whole = false;
    std::vector<std::string> shorter{}; // its shorter wordings, shortest last
    // What must stay at the end of the line (the job's name after the customer's): the text
    // before it is cut first.
    std::string keep{};
};
// With `numbersFirst` (a label whose QR code leaves few lines at full width) the number and
// pieces lines come before the heading: the code beside the QR code names the job already.
[[nodiscard]] std::vector<LabelLine> labelHeadLines(const LabelContent& label, bool numbersFirst = false);

// Measures a UTF-8 text in device pixels, in the font the line is set in.
using TextWidth = std::function<int(std::string_view)>;

// The start of `text` that fits `width`: whole words only, without the separator or blanks it
// ended on; empty when not even the first word fits (a word is never cut).
[[nodiscard]] std::string fitAtWord(std::string_view text, int width, const TextWidth& measure);

// A label line made to fit `width`: the text before `keep` is cut at a word (and dropped with
// its " - " when nothing of it fits), then `keep` itself; a whole line comes back as it is, for
// the caller to set smaller.
[[nodiscard]] std::string fitLabelLine(const LabelLine& line, int width, const TextWidth& measure);

// A whole line made to fit `width`: the first wording that fits at `size`; else the shortest
// at the largest smaller size, down to `smallest`, that fits; else the words of that one that
// fit.
// `size` comes back as the size to set it in. `measure` measures a text at a size.
[[nodiscard]] std::string fitWholeLine(const LabelLine& line, int width,
                                       const std::function<int(std::string_view, int)>& measure, int& size,
                                       int smallest);

} // namespace korvadel::print
