/*
 * Saves labels for a list of offcuts to a file the operator picks, in ZPL or PDF. It reads the
 * label layout from the program folder, and the layout's zpl flag decides which format the dialog
 * offers first. The extension of the chosen file decides which format is written. It returns true
 * only when a file was written. An empty offcut list or a cancelled dialog returns false quietly,
 * and a failed write returns false after a message.
 */
#include "jobwindow/offcut_label_file.h"

#include <QCoreApplication>

#include <span>

#include "platform/canvas/pdf_printout.h"
#include "platform/ui_services.h"
#include "print/label_layout.h"
#include "print/label_printout.h"
#include "print/label_zpl.h"
#include "print/offcut_labels.h"
#include "util/atomic_file.h"
#include "util/paths.h"

namespace korvadel {

bool saveOffcutLabels(UiServices& ui, const std::string& programFolder, const std::vector<layout::Offcut>& offcuts,
                      const QString& initialName)
{
    if (offcuts.empty())
        return false;
    FileDialogRequest save;
    save.title = QCoreApplication::translate("OffcutLabels", "Etikete ostataka");
    save.filters = {QCoreApplication::translate("OffcutLabels", "PDF (*.pdf)"),
                    QCoreApplication::translate("OffcutLabels", "ZPL za stampac etiketa (*.zpl)")};
    print::LabelLayout labels = print::readLabelLayout(joinPath(programFolder, std::string(print::kLabelLayoutFileName)));
    // A workshop whose part labels go to a ZPL printer gets ZPL offered first.
    save.filterIndex = labels.zpl ? 2 : 1;
    save.defaultExtension = labels.zpl ? QStringLiteral("zpl") : QStringLiteral("pdf");
    save.initialName = initialName;
    // For example, "job.pdf" becomes "job.zpl": chopped(4) removes ".pdf".
    if (labels.zpl && save.initialName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        save.initialName = save.initialName.chopped(4) + QStringLiteral(".zpl");
    const QString target = ui.saveFileName(save);
    if (target.isEmpty())
        return false;
    const std::vector<print::LabelContent> contents = print::offcutLabels(offcuts);
    // The format follows the chosen extension, not the layout. A ZPL target sets the layout's zpl
    // flag before labelsZpl runs.
    if (target.endsWith(QStringLiteral(".zpl"), Qt::CaseInsensitive)) {
        labels.zpl = true;
        const std::string zpl = print::labelsZpl(contents, labels);
        // The ZPL text is written as raw bytes, and only rc::Ok counts as success.
        const ResultCode code = writeFileAtomically(
            target.toStdString(), std::span(reinterpret_cast<const std::uint8_t*>(zpl.data()), zpl.size()));
        if (code == rc::Ok)
            return true;
        ShowResultMessage(ui, QCoreApplication::translate("OffcutLabels", "Greska pri snimanju fajla [%1]").arg(target),
                          code);
        return false;
    }
    // The PDF page takes the layout's page size in millimetres, and printLabels draws the labels
    // onto it.
    const PdfResult written = printToPdf(
        target.toStdString(), [&](print::Canvas& canvas) { return print::printLabels(canvas, contents, labels); },
        PdfPageSize{labels.pageWidthMm(), labels.pageHeightMm()});
    if (written.ok())
        return true;
    // The error message shows the target and the write code.
    ui.showMessage(QCoreApplication::translate("OffcutLabels", "Greska pri upisu fajla %1 (%2).")
                       .arg(target)
                       .arg(written.writeCode),
                   MessageKind::Error);
    return false;
}

} // namespace korvadel
