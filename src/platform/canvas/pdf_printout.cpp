/*
 * Renders a printout into an in-memory PDF through a QtCanvas with the given page size and
 * millimetre margins. Only when the printout reports Printed are the bytes written to the path
 * with writeFileAtomically. Otherwise the function returns without writing the file.
 */
#include "platform/canvas/pdf_printout.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <span>

#include "platform/canvas/qt_canvas.h"
#include "util/atomic_file.h"

namespace korvadel {

PdfResult printToPdf(const std::string& path, const std::function<print::PrintOutcome(print::Canvas&)>& printout,
                     PdfPageSize page, const std::function<bool()>& cancelled)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    PdfResult result;
    {
        // The writer lives in this inner scope so that its destruction finishes the PDF into the
        // buffer before the buffer's bytes are read below.
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(QPageLayout(
            QPageSize(QSizeF(page.widthMm, page.heightMm), QPageSize::Millimeter), QPageLayout::Portrait,
            QMarginsF(page.marginMm, page.marginMm, page.marginMm, page.marginMm), QPageLayout::Millimeter));
        writer.setCreator(QStringLiteral("Korvadel Pro Input"));
        // The canvas sets the document title through the writer and is handed the cancel check.
        QtCanvas canvas(writer, {[&writer](const QString& title) { writer.setTitle(title); }, cancelled, {}});
        result.outcome = printout(canvas);
    }
    // On any other outcome, writeCode keeps its default.
    if (result.outcome != print::PrintOutcome::Printed)
        return result;
    const QByteArray& bytes = buffer.data();
    // The buffer's bytes are viewed as unsigned bytes in place and passed whole to the atomic
    // write.
    result.writeCode = writeFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                                           static_cast<std::size_t>(bytes.size())));
    return result;
}

} // namespace korvadel
