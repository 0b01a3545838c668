#pragma once
// The labels of offcuts written to a file the operator picks: a PDF of the label layout's pages,
// or ZPL for a thermal label printer when the name ends in ".zpl" (offered first when the part
// labels are set up for a ZPL printer). The layout window's "Iskrojeno" and the stock window
// share it.

#include <QString>

#include <string>
#include <vector>

#include "layout/offcut_stock.h"

namespace korvadel {

class UiServices;

// Asks for the file (starting at `initialName`) and writes the labels; false when none was
// written (cancelled or failed, the failure said).
bool saveOffcutLabels(UiServices& ui, const std::string& programFolder, const std::vector<layout::Offcut>& offcuts,
                      const QString& initialName);

} // namespace korvadel
