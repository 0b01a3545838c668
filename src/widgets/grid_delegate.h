#pragma once
// The one drawing scheme of every grid in a job window: the grid's own background, highlighted
// cells in the selected-text colours, a one-pixel black outline per cell, no text on the empty
// first row, text centred except in the grid's left-aligned columns (2 pixels from the left).
// A model may give a cell its own colours through Qt::BackgroundRole and Qt::ForegroundRole.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QSet>
#include <QStaticText>
#include <QStyledItemDelegate>

#include <memory>

namespace korvadel {

// Shared by every grid of every job window; the colour commands change it and the grids show
// the change at their next repaint.
struct GridColours {
    QColor selectedText = Qt::white;
    QColor selectedBackground = QColor(0, 0, 128);
};

// The colours a cell or list line is drawn in: highlighted in the selected-text colours, else
// the model's own (Qt::BackgroundRole, Qt::ForegroundRole), else black on the widget's base.
struct CellColours {
    QColor background;
    QColor text;
};
[[nodiscard]] CellColours cellColours(const QStyleOptionViewItem& option, const QModelIndex& index,
                                      const GridColours& colours);

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    GridDelegate(std::shared_ptr<const GridColours> colours, QSet<int> leftAlignedColumns, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    // The laid-out text, kept per cell text: a grid shows the same few hundred texts again on
    // every repaint, and laying out text was most of a repaint's time.
    [[nodiscard]] const QStaticText& laidOut(const QString& text, const QFont& font) const;

    std::shared_ptr<const GridColours> colours_;
    QSet<int> leftAligned_;
    mutable QHash<QString, QStaticText> texts_;
    mutable QFont textsFont_;
};

} // namespace korvadel
