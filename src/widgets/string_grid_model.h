#pragma once
// A grid of texts with a header row and the visible empty row under it: the statistics,
// billing and job material grids. Row k (1-based) of `rows` is shown on model row k.

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QVector>

namespace korvadel {

class StringGridModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit StringGridModel(QStringList headers, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    struct Row {
        QStringList cells;
        QColor background; // invalid: the grid's own colour
        QColor text;       // invalid: black
    };
    // Replaces every row below the empty one.
    void setRows(QVector<Row> rows);
    [[nodiscard]] const QVector<Row>& rows() const { return rows_; }

  private:
    QStringList headers_;
    QVector<Row> rows_;
};

} // namespace korvadel
