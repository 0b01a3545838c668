/*
 * Converts stored Windows-1250 bytes to and from Qt strings through UTF-8.
 */
#include "platform/stored_text.h"

#include "util/codec.h"

namespace korvadel {

QString fromStored(std::string_view bytes)
{
    return QString::fromStdString(fromWindows1250(bytes));
}

QString fromFigureText(std::string_view bytes)
{
    QString text;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        // The loop runs one past the end so the last run is converted too; a text ending in byte
        // 0xB2 adds an empty run after the sign.
        if (i == bytes.size() || bytes[i] == '\xB2') {
            text += fromStored(bytes.substr(start, i - start));
            if (i < bytes.size())
                text += QChar(0x00B2);
            start = i + 1;
        }
    }
    return text;
}

std::string toStored(const QString& text)
{
    return toWindows1250(text.toStdString());
}

} // namespace korvadel
