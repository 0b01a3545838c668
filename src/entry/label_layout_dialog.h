#pragma once
// The layout of part labels before they are printed: a sheet of A4 labels (columns x rows, label
// size, margins and gaps), a roll printer's label (width x height) or the same label for a Zebra
// printer as ZPL (resolution, darkness), and where they go.

#include <QDialog>

#include "print/label_layout.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace korvadel {

class LabelLayoutDialog final : public QDialog {
    Q_OBJECT
  public:
    enum class Output { Preview, Print, Pdf };

    explicit LabelLayoutDialog(const print::LabelLayout& layout, QWidget* parent = nullptr);

    [[nodiscard]] print::LabelLayout layout() const;
    [[nodiscard]] Output output() const { return output_; }

  private:
    void finish(Output output);

    Output output_ = Output::Preview;
    QRadioButton* sheet_ = nullptr;
    QRadioButton* roll_ = nullptr;
    QSpinBox* columns_ = nullptr;
    QSpinBox* rows_ = nullptr;
    QDoubleSpinBox* labelWidth_ = nullptr;
    QDoubleSpinBox* labelHeight_ = nullptr;
    QDoubleSpinBox* marginLeft_ = nullptr;
    QDoubleSpinBox* marginTop_ = nullptr;
    QDoubleSpinBox* gapX_ = nullptr;
    QDoubleSpinBox* gapY_ = nullptr;
    QDoubleSpinBox* rollWidth_ = nullptr;
    QDoubleSpinBox* rollHeight_ = nullptr;
    QRadioButton* zpl_ = nullptr;
    QComboBox* dpi_ = nullptr;
    QSpinBox* darkness_ = nullptr;
    QLabel* problem_ = nullptr;
};

} // namespace korvadel
