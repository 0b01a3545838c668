#pragma once
// Result codes of file routines: -150 is success, -150..-130 carry a fixed English text.

#include <string>
#include <string_view>

namespace korvadel {

using ResultCode = int;

namespace rc {
inline constexpr ResultCode Ok = -150;
inline constexpr ResultCode FileNotFound = -149;
inline constexpr ResultCode FileCorrupted = -148;
inline constexpr ResultCode FileAccessError = -147;
inline constexpr ResultCode HeaderCorrupted = -146;
inline constexpr ResultCode BodyCorrupted = -145;
inline constexpr ResultCode VersionError = -144;
inline constexpr ResultCode DiscFull = -143;
inline constexpr ResultCode UnexpectedError = -142;
inline constexpr ResultCode FileCreateError = -141;
inline constexpr ResultCode RenameError = -140;
inline constexpr ResultCode ReadBehindEnd = -139;
inline constexpr ResultCode CannotDelete = -138;
inline constexpr ResultCode AlreadyExists = -137;
inline constexpr ResultCode FileNotOpen = -136;
inline constexpr ResultCode CloseError = -135;
inline constexpr ResultCode SeekError = -134;
inline constexpr ResultCode CannotCreateDirectory = -133;
inline constexpr ResultCode CannotTruncate = -132;
} // namespace rc

[[nodiscard]] bool isResultCode(ResultCode code);

// The code's fixed text; empty for -131, -130 and for values that are not result codes.
[[nodiscard]] std::string_view resultCodeText(ResultCode code);

// The text the result message box shows: for a code of -130 or lower the message, "\r",
// "Error: ", the code, " [", its text and "]"; otherwise the message alone.
[[nodiscard]] std::string resultMessageText(std::string_view message, ResultCode code);

} // namespace korvadel
