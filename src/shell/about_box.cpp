/*
 * Builds the modal about dialog: the program icon beside the product name, version and release
 * date, then a read-only description, two link labels and a centred OK button. The layout is
 * fixed-size, and the dialog is placed in the middle of the primary screen. Qt does not open the
 * links itself: activating one calls openLink, which hands the address to UiServices and shows a
 * message when that fails.
 */
#include "shell/about_box.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/ui_services.h"
#include "shell/program_icon.h"
#include "util/program_version.h"

namespace korvadel {

namespace {

// The address is shown as its own bold link text and escaped, so characters such as & or < appear
// literally instead of being read as markup.
QLabel* linkLabel(const QString& name, const QString& address, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // With external opening off, activating the link only emits linkActivated, which the
    // constructor connects to openLink.
    label->setOpenExternalLinks(false);
    label->setText(QStringLiteral("<a href=\"%1\"><b>%1</b></a>").arg(address.toHtmlEscaped()));
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

AboutBox::AboutBox(UiServices& ui, QWidget* parent) : QDialog(parent), ui_(ui)
{
    setObjectName(QStringLiteral("TAboutBox"));
    setWindowTitle(tr("Korvadel - besplatan program za unos podataka"));
    // A fixed dialog: single-line border, no caption buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    // The pixmap is requested at 97 pixels and the label is fixed at that size, with contents
    // scaled to fill it.
    icon->setPixmap(programPixmap(97));
    icon->setFixedSize(97, 97);
    icon->setScaledContents(true);

    auto* productName = new QLabel(QStringLiteral("Korvadel Pro Input"), this);
    productName->setObjectName(QStringLiteral("ProductName"));
    QFont big = productName->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    productName->setFont(big);
    // The version and release date are taken as Latin-1 bytes from their string views, without
    // relying on a terminating null.
    const std::string_view number = programVersion();
    auto* version = new QLabel(
        tr("Verzija ") + QString::fromLatin1(number.data(), static_cast<qsizetype>(number.size())), this);
    version->setObjectName(QStringLiteral("Version"));
    const std::string_view released = programReleaseDate();
    auto* date = new QLabel(QString::fromLatin1(released.data(), static_cast<qsizetype>(released.size())), this);
    date->setObjectName(QStringLiteral("Label3"));

    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setPlainText(tr("Korvadel Pro Input je besplatan pomocni program za unos podataka. U njega se ukucavaju dimenzije "
        "elemenata koje treba iseci iz ploca, spisak se snima i odnosi u radionicu koja radi sa programom za "
        "optimizaciju krojenja, tako da tamosnji operateri ne moraju ponovo da ukucavaju podatke."));
    // The description box has a fixed 96-pixel height and a minimum width of 400, which sets the
    // dialog's width through the fixed-size layout.
    memo->setFixedHeight(96);
    memo->setMinimumWidth(400);

    auto* home = linkLabel(QStringLiteral("Label1"), QString::fromLatin1(kHomePage), this);
    auto* programPage = linkLabel(QStringLiteral("Label2"), QString::fromLatin1(kProgramPage), this);
    connect(home, &QLabel::linkActivated, this, &AboutBox::openLink);
    connect(programPage, &QLabel::linkActivated, this, &AboutBox::openLink);

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* head = new QVBoxLayout;
    head->addWidget(productName);
    head->addWidget(version);
    head->addWidget(date);
    head->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(head, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(memo);
    layout->addWidget(home);
    layout->addWidget(programPage);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // SetFixedSize makes the dialog take its size hint and stay at that size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The dialog is not shown yet, so its size hint stands in for its size when centring; with no
    // primary screen, the window system's default position is kept.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize hint = sizeHint();
        move(screen->geometry().center() - QPoint(hint.width() / 2, hint.height() / 2));
    }
}

void AboutBox::openLink(const QString& address)
{
    // openWithShell reports failure by returning false; only then is the message shown.
    if (!ui_.openWithShell(address))
        ui_.showMessage(tr("Failed"));
}

} // namespace korvadel
