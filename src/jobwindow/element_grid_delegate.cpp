#include "jobwindow/element_grid_delegate.h"

#include <QLineEdit>

#include "model/records/element.h"
#include "model/screens/element_grid_text.h"

namespace korvadel {

namespace {

const char* const kFilled = "korvadelFilled";
const char* const kCommitted = "korvadelCommitted";

} // namespace

ElementGridDelegate::ElementGridDelegate(std::shared_ptr<const GridColours> colours, QSet<int> leftAlignedColumns,
                                         QObject* keyFilter, QObject* parent)
    : GridDelegate(std::move(colours), std::move(leftAlignedColumns), parent), keyFilter_(keyFilter)
{
}

QWidget* ElementGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                           const QModelIndex& index) const
{
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("InplaceEdit"));
    editor->setFrame(false);
    if (index.column() == kColumnLabel)
        editor->setMaxLength(static_cast<int>(Element::kLabelCapacity));
    if (keyFilter_ != nullptr)
        editor->installEventFilter(keyFilter_);
    // The view asks a const delegate for editors; committing is what the delegate is there for.
    auto* self = const_cast<ElementGridDelegate*>(this);
    connect(editor, &QLineEdit::textEdited, self, [self, editor] { emit self->commitData(editor); });
    editor_ = editor;
    emit self->editorOpened(index);
    return editor;
}

bool ElementGridDelegate::editorOpen() const
{
    // A closed editor is hidden at once and deleted later.
    return editor_ != nullptr && !editor_->isHidden();
}

void ElementGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Only when the editor opens: afterwards the text is the user's.
    if (editor->property(kFilled).toBool())
        return;
    editor->setProperty(kFilled, true);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(index.data(Qt::EditRole).toString());
}

void ElementGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line == nullptr)
        return;
    // Closing the editor commits once more; a text already handed over (and perhaps refused
    // with a beep) is not handed over again.
    const QVariant committed = line->property(kCommitted);
    if (committed.isValid() && committed.toString() == line->text())
        return;
    line->setProperty(kCommitted, line->text());
    model->setData(index, line->text(), Qt::EditRole);
}

void ElementGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    emit const_cast<ElementGridDelegate*>(this)->editorClosed(index);
    GridDelegate::destroyEditor(editor, index);
}

} // namespace korvadel
