/*
 * A combo box for material lines that shows its text in a fixed-pitch font and paints both its
 * dropped-down lines and its closed field itself. The dropped-down lines are drawn by a delegate
 * that shares the box's GridColours. setLines refills the box with signals blocked and leaves
 * nothing selected. The closed field then shows the palette's Base colour until a line is chosen.
 * showPopup signals aboutToDropDown before the list opens, so a listener can refill the lines
 * first. Releasing Enter emits enterReleased instead of reaching the base class.
 */
#include "jobwindow/material_choice_box.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStylePainter>

namespace korvadel {

namespace {

// Keeps the base font's point size so the box matches its neighbours. Falls back to the system's
// fixed font when the font matched for the name is not fixed pitch.
QFont fixedPitchFont(const QFont& base)
{
    QFont font(QStringLiteral("Liberation Mono"));
    if (!QFontInfo(font).fixedPitch())
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(base.pointSizeF());
    return font;
}

// The dropped-down lines: a line's own colours, else black on the box's colour; the line under
// the mouse or keyboard in the selected-text colours.
class ChoiceLineDelegate final : public QStyledItemDelegate {
  public:
    ChoiceLineDelegate(std::shared_ptr<const GridColours> colours, QObject* parent)
        : QStyledItemDelegate(parent), colours_(std::move(colours))
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Which colours a line gets is left to cellColours. save and restore keep this line's pen
        // and font from carrying over to the next line painted.
        const auto [background, text] = cellColours(option, index, *colours_);
        painter->save();
        painter->fillRect(option.rect, background);
        painter->setPen(text);
        painter->setFont(option.font);
        // The 2-pixel inset on each side matches the one paintEvent uses for the closed field, so
        // the text stands at the same place open and closed.
        painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

  private:
    std::shared_ptr<const GridColours> colours_;
};

} // namespace

MaterialChoiceBox::MaterialChoiceBox(std::shared_ptr<const GridColours> colours, QWidget* parent)
    : QComboBox(parent), colours_(std::move(colours))
{
    // The popup list gets the same font after the box, so the dropped-down lines line up with the
    // closed field.
    setFont(fixedPitchFont(font()));
    view()->setFont(font());
    setItemDelegate(new ChoiceLineDelegate(colours_, this));
    // A list below the box that shows maxVisibleItems lines, rather than the style's popup over
    // the box that fills the screen.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
}

void MaterialChoiceBox::setLines(const QVector<Line>& lines)
{
    // Without the blocker, clear, addItems and setCurrentIndex would tell listeners of index
    // changes in the middle of the refill.
    const QSignalBlocker block(this);
    clear();
    QStringList texts;
    texts.reserve(lines.size());
    for (const Line& line : lines)
        texts.push_back(line.text);
    addItems(texts);
    // On the emptied box, addItems appends in order, so item i is lines[i]. An invalid colour sets
    // no role, and the delegate then falls back to its default colours.
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].background.isValid())
            setItemData(i, lines[i].background, Qt::BackgroundRole);
        if (lines[i].textColour.isValid())
            setItemData(i, lines[i].textColour, Qt::ForegroundRole);
    }
    // -1 leaves the closed field blank: paintEvent then fills it with the palette's Base colour
    // and draws no text.
    setCurrentIndex(-1);
}

void MaterialChoiceBox::showPopup()
{
    // Emitted before the base class builds the list, so a slot that replaces the lines is shown at
    // once.
    emit aboutToDropDown();
    QComboBox::showPopup();
}

void MaterialChoiceBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // The base style draws the frame and arrow first. The edit field is then painted over: in the
    // selected colours with the current text, or in Base when nothing is selected.
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const bool selected = currentIndex() >= 0;
    painter.fillRect(field, selected ? colours_->selectedBackground : palette().color(QPalette::Base));
    if (selected) {
        painter.setPen(colours_->selectedText);
        painter.drawText(field.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, currentText());
    }
}

void MaterialChoiceBox::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeat releases are ignored, so holding Enter signals once. The release is accepted and
    // not passed on to QComboBox.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        emit enterReleased();
        event->accept();
        return;
    }
    QComboBox::keyReleaseEvent(event);
}

} // namespace korvadel
