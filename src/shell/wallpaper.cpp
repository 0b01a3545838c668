/*
 * Picks a wallpaper number from the screen size, complement-copies the matching WallPaper<n>.dat
 * into a temporary JPEG and decodes it, or loads a BMP when no JPEG appeared, then deletes both
 * temporary files.
 */
#include "shell/wallpaper.h"

#include <QFile>

#include "platform/jpeg_decoder.h"
#include "util/atomic_file.h"
#include "util/file_copy.h"
#include "util/paths.h"
#include "util/readable_file.h"

namespace korvadel {

int wallpaperClass(const QSize& screen)
{
    struct Known {
        int width;
        int height;
        int n;
    };
    static constexpr Known known[] = {{800, 600, 1},  {1024, 768, 2},  {1024, 600, 3},
                                      {1280, 800, 4}, {1280, 1024, 5}, {1600, 1200, 6}};
    for (const Known& k : known)
        if (screen.width() == k.width && screen.height() == k.height)
            return k.n;
    // An unlisted size falls back by its bounds: 1366x768 is wider than 1024 and gives 6, while
    // 1024x700 exceeds neither bound and gives 2.
    return (screen.width() > 1024 || screen.height() > 768) ? 6 : 2;
}

QImage prepareWallpaper(const std::string& programDirectory, const QSize& screen)
{
    const std::string source =
        findFileIgnoringCase(programDirectory, "WallPaper" + std::to_string(wallpaperClass(screen)) + ".dat");
    const std::string jpeg = joinPath(programDirectory, "WallPaper.jpg");
    const std::string bmp = joinPath(programDirectory, "WallPaper.bmp");
    QImage image;
    // A failed copy returns the null image at once.
    if (ComplementCopyFile(source, jpeg) != rc::Ok)
        return image;
    if (fileExists(jpeg))
        image = decodeJpegFile(QString::fromStdString(jpeg));
    else if (isReadableFile(bmp, kMaxBitmapFileSize))
        image.load(QString::fromStdString(bmp), "BMP");
    for (const std::string& temporary : {jpeg, bmp}) {
        // Made owner-writable first so that a read-only temporary file can still be removed.
        makeOwnerWritable(temporary);
        QFile::remove(QString::fromStdString(temporary));
    }
    return image;
}

} // namespace korvadel
