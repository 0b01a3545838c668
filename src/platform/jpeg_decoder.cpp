/*
 * Reads a whole file into memory, decodes it with libjpeg into a packed RGB buffer and copies the
 * rows into an RGB888 QImage. libjpeg's fatal errors become a longjmp back into decode, which
 * destroys the decompressor and reports failure; its messages are silenced. Images above a pixel
 * limit are refused right after the header, before any buffer is sized, and every failure ends in
 * a null image.
 */
#include "platform/jpeg_decoder.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace korvadel {

namespace {

// base is the first member, so the jpeg_error_mgr pointer libjpeg holds can be cast back to the
// ErrorManager in onError.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Replaces libjpeg's default error exit, which would end the process.
[[noreturn]] void onError(j_common_ptr info)
{
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(manager->jump, 1);
}

// Empty, so libjpeg prints nothing.
void onMessage(j_common_ptr)
{
}

// A wallpaper never needs more; a damaged header must not make us allocate gigabytes.
constexpr unsigned long long kMaxPixels = 64ULL * 1024 * 1024;

// Decodes into `pixels` (RGB rows). Kept free of objects with destructors between setjmp and
// the calls that may jump, as longjmp skips them.
bool decode(const unsigned char* data, unsigned long size, std::vector<unsigned char>& pixels, int& width, int& height)
{
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.output_message = onMessage;
    // setjmp returns 0 the first time; a later longjmp from onError lands here with 1 and the
    // decompressor is destroyed.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    // The product is taken in 64 bits: 8000 by 8000 is 64,000,000 pixels and passes the limit of
    // 67,108,864, while 10000 by 8000 is refused.
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
        static_cast<unsigned long long>(info.image_width) * info.image_height > kMaxPixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Three bytes per pixel out, matching the stride below.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 3;
    pixels.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + stride * info.output_scanline;
        // Each row is decoded straight into its slot in `pixels`.
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

QImage decodeJpegFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    if (data.isEmpty())
        return {};
    std::vector<unsigned char> pixels;
    int width = 0;
    int height = 0;
    if (!decode(reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size()),
                pixels, width, height) ||
        width <= 0 || height <= 0)
        return {};
    // QImage rows may be padded to four bytes, so rows are copied one at a time: width 5 gives 15
    // packed bytes against a 16-byte line.
    QImage image(width, height, QImage::Format_RGB888);
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), pixels.data() + stride * static_cast<std::size_t>(y), stride);
    return image;
}

} // namespace korvadel
