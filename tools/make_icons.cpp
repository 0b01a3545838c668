// make_icons OUTDIR: writes the program icon as PNG files in the sizes desktops use, as
// OUTDIR/<N>x<N>/apps/korvadel-input.png, drawn by the same code as the program's own icon.

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>

#include "shell/program_icon.h"

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons OUTDIR\n");
        return 2;
    }
    // No display is needed to draw into a pixmap.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
        const QString file = dir + QStringLiteral("/korvadel-input.png");
        if (!QDir().mkpath(dir) || !korvadel::programPixmap(size).save(file, "PNG")) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
