#pragma once
// The drawing of the element grid with its cell editor: a plain line edit whose every change reaches the model
// at once (the element follows the text as it is typed), and which keeps what the user typed
// when the row is redrawn under it.

#include <QPointer>

#include "widgets/grid_delegate.h"

class QLineEdit;

namespace korvadel {

class ElementGridDelegate final : public GridDelegate {
    Q_OBJECT
  public:
    // `keyFilter` sees the editor's keys before it, as it sees every control's of the window.
    ElementGridDelegate(std::shared_ptr<const GridColours> colours, QSet<int> leftAlignedColumns, QObject* keyFilter,
                        QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    // Whether a cell editor is open (shown and not yet closed).
    [[nodiscard]] bool editorOpen() const;

  signals:
    // An editor was made for the cell, before it shows the cell's text.
    void editorOpened(const QModelIndex& index);
    // The cell's editor closed, after handing its text over.
    void editorClosed(const QModelIndex& index);

  private:
    QObject* keyFilter_;
    mutable QPointer<QLineEdit> editor_;
};

} // namespace korvadel
