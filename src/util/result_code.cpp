/*
 * Maps file routine result codes from −150 to −130 onto a fixed English table by offset, and
 * builds the message-box text that appends the code and its text to a message.
 */
#include "util/result_code.h"

#include <array>

namespace korvadel {

namespace {
constexpr std::array<std::string_view, 21> kTexts = {
    "OK",
    "File not found",
    "File is corrupted",
    "File access error",
    "Database header corrupted",
    "Database body corrupted",
    "Database version error",
    "Disc became full?",
    "Unexpected error",
    "File create error",
    "Rename file error",
    "Read behind the end of file",
    "Can't delete file",
    "File alredy exists",
    "File not open",
    "Could not close file handle",
    "File seek error",
    "Could not create directory",
    "Could not truncate file",
    "",
    "",
};
} // namespace

bool isResultCode(ResultCode code) { return code >= -150 && code <= -130; }

std::string_view resultCodeText(ResultCode code)
{
    if (!isResultCode(code))
        return {};
    // The table is indexed by code+150: −150 gives "OK", and −147 gives index 3, "File access
    // error".
    return kTexts[static_cast<std::size_t>(code + 150)];
}

std::string resultMessageText(std::string_view message, ResultCode code)
{
    std::string text(message);
    // Codes below −150 also get the suffix, with empty brackets since they have no text.
    if (code <= -130) {
        text += "\rError: ";
        text += std::to_string(code);
        text += " [";
        text += resultCodeText(code);
        text += "]";
    }
    return text;
}

} // namespace korvadel
