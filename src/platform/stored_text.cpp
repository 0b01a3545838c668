#include "platform/stored_text.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace korvadel {

QString fromStored(std::string_view bytes)
{
    QStringDecoder decoder("windows-1250");
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string toStored(const QString& text)
{
    QStringEncoder encoder("windows-1250");
    const QByteArray bytes = encoder.encode(text);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace korvadel
