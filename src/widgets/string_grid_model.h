#pragma once
// A grid of texts with a header row and the visible empty row under it: the statistics,
// billing and job material grids. Row k (1-based) of `rows` is shown on model row k.

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QVector>

#include <functional>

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
    // The same for `count` rows that are built only when asked for (those in view, as they are
    // painted): row k (0-based) is rowAt(k).
    void setRowSource(int count, std::function<Row(int)> rowAt);

  private:
    // Row k (0-based) below the empty one.
    [[nodiscard]] const Row& rowAt(int k) const;

    QStringList headers_;
    QVector<Row> rows_;
    std::function<Row(int)> source_;
    int count_ = 0;
    // The source's last row: a grid asks for a row's cells one after another.
    mutable int cachedRow_ = -1;
    mutable Row cached_;
};

} // namespace korvadel
