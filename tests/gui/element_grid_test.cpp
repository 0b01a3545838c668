// The element grid's texts, computed from the job.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <memory>

#include "gui_fixture.h"
#include "jobwindow/element_grid_model.h"
#include "widgets/grid_delegate.h"

namespace korvadel::testing {
namespace {

using C = ElementGridModel;

// One material and three elements, whose material indices 1, 5 and 0 point at the job's only
// material, past the list and at zero; the grid shows the first by its code and the others as
// "INDEX - n".
Job sampleJob()
{
    Job job;
    JobMaterial board;
    board.setCode("IVERAL18");
    job.materials.push_back(board);

    Element a = makeElement(1234, 567, 2, "BOK LEVI");
    // The first two edges go with the length ("1, 2" after DUZINA), the last two with the width
    // ("3, 0").
    a.setEdges({1, 2, 3, 0});
    a.setTexture(1);
    a.setPriority(1);
    a.setAddInfoId(4);
    a.setMaterialIndex(1);
    job.elements.push_back(a);

    Element b = makeElement(800, 400, 1, "POLICA");
    b.setMaterialIndex(5); // no fifth job material
    job.elements.push_back(b);

    job.elements.push_back(makeElement(300, 200, 3)); // material index 0
    return job;
}

// Even an empty job has a row, so row 0 is always that blank row and element n sits on row n.
TEST(ElementGrid, EmptyJobShowsHeaderAndOneEmptyRow)
{
    Job job;
    // The callback supplies the length unit on each call; 1 keeps lengths in millimetres.
    ElementGridModel model(job, [] { return 1; });
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.columnCount(), 12);
    const char* headers[] = {"RB", "DUZINA", "KT", "SIRINA", "KT", "OZNAKA", "POV", "T", "P", "ID", "KOM", "MATERIJAL"};
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromLatin1(headers[c]));
}

TEST(ElementGrid, CellTextsOutsideEditMode)
{
    const Job job = sampleJob();
    ElementGridModel model(job, [] { return 1; });
    ASSERT_EQ(model.rowCount(), 4); // the empty row, then one row per element
    // Area is per piece: 1234 x 567 mm is 699 678 mm², shown as 0.70 m² and not doubled for
    // quantity 2; texture 1 shows "+", priority 1 "*", while unset ones give "-" and an empty
    // cell.
    const QStringList row1 = {"1",       "1234", "1, 2", "567", "3, 0", "BOK LEVI",
                              "0.70 m²", "+",    "*",    "4",   "2",    "IVERAL18"};
    const QStringList row2 = {"2", "800", "0, 0", "400", "0, 0", "POLICA", "0.32 m²", "-", "", "", "1", "INDEX - 5"};
    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(model.data(model.index(1, c), Qt::DisplayRole).toString(), row1[c]) << "column " << c;
        EXPECT_EQ(model.data(model.index(2, c), Qt::DisplayRole).toString(), row2[c]) << "column " << c;
        EXPECT_EQ(model.data(model.index(0, c), Qt::DisplayRole).toString(), QString()) << "empty row, column " << c;
    }
    EXPECT_EQ(model.data(model.index(3, C::Material), Qt::DisplayRole).toString(), QStringLiteral("INDEX - 0"));
    // Only the ID column carries its own grey foreground; cells such as the label leave the role
    // unset.
    EXPECT_EQ(model.data(model.index(1, C::InfoId), Qt::ForegroundRole).value<QColor>(), QColor(165, 165, 165));
    EXPECT_FALSE(model.data(model.index(1, C::Label), Qt::ForegroundRole).isValid());
}

TEST(ElementGrid, EditModeChangesTextureAndPriorityTexts)
{
    const Job job = sampleJob();
    ElementGridModel model(job, [] { return 1; });
    // In edit mode priority 1 shows "+" instead of "*", and texture 0 shows empty instead of "-".
    model.setEditMode(true);
    EXPECT_EQ(model.cellText(1, C::Texture), QStringLiteral("+"));
    EXPECT_EQ(model.cellText(1, C::Priority), QStringLiteral("+"));
    EXPECT_EQ(model.cellText(2, C::Texture), QString());
    EXPECT_EQ(model.cellText(2, C::Priority), QString());
}

TEST(ElementGrid, LengthsFollowTheUnit)
{
    const Job job = sampleJob();
    int unit = 1;
    // The unit is captured by reference, so changing it between checks changes the next texts
    // without rebuilding the model.
    ElementGridModel model(job, [&unit] { return unit; });
    struct Case {
        int unit;
        const char* length;
        const char* width;
    };
    // Unit 2 divides millimetres by 10 and unit 3 by 1000: 1234 gives 123.4 and 1.234.
    const Case cases[] = {{1, "1234", "567"}, {2, "123.4", "56.7"}, {3, "1.234", "0.567"}};
    for (const Case& c : cases) {
        unit = c.unit;
        EXPECT_EQ(model.cellText(1, C::Length), QString::fromLatin1(c.length)) << "unit " << c.unit;
        EXPECT_EQ(model.cellText(1, C::Width), QString::fromLatin1(c.width)) << "unit " << c.unit;
        // The area stays in square metres whatever the unit.
        EXPECT_EQ(model.cellText(1, C::Area), QStringLiteral("0.70 m²"));
    }
}

// Every grid draws a cell's outline on the cell's own edge pixels, black around its
// background, and nothing outside the cell.
TEST(GridDrawing, CellOutlineLiesOnTheEdgePixels)
{
    QStandardItemModel model(1, 1);
    GridDelegate delegate(std::make_shared<GridColours>(), {});
    QImage image(40, 30, QImage::Format_RGB32);
    // Red marks every pixel the delegate leaves alone, so any paint outside the cell fails the
    // check.
    image.fill(Qt::red);
    QStyleOptionViewItem option;
    // The cell covers x 5 to 24 and y 4 to 13; its one-pixel border is black, and x 6 to 23, y 5
    // to 12 take the white Base colour.
    option.rect = QRect(5, 4, 20, 10);
    option.palette.setColor(QPalette::Base, Qt::white);
    {
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(0, 0)); // the empty first row: no text
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QPoint p(x, y);
            QColor expected(Qt::red);
            if (option.rect.contains(p))
                expected = option.rect.adjusted(1, 1, -1, -1).contains(p) ? QColor(Qt::white) : QColor(Qt::black);
            ASSERT_EQ(image.pixelColor(p), expected) << x << "," << y;
        }
}

} // namespace
} // namespace korvadel::testing
