// The info panel's labels keep their measures per text: whatever texts, widths and fonts come and
// go, they give what a plain label of the same text would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "map/panel_informacji.h"
#include "support/aplikacja_testowa.h"

namespace {

TEST(EtykietaPanelu, MiaryJakZwyklejEtykiety)
{
    qor::test::ZapewnijAplikacje();
    qor::mapa::TEtykietaPanelu etykieta;
    QLabel wzor;
    for (QLabel* l : {static_cast<QLabel*>(&etykieta), &wzor}) l->setWordWrap(true);
    const QStringList teksty = {QStringLiteral("powiat białostocki z siedzibą w Białymstoku"), QStringLiteral("Łódź, Łódź"), QString(),
                                QStringLiteral("powiat białostocki z siedzibą w Białymstoku"),
                                QStringLiteral("miasto Jelenia Góra na prawach powiatu")};
    auto porownaj = [&](const char* kiedy) {
        for (const QString& t : teksty) {
            etykieta.setText(t);
            wzor.setText(t);
            SCOPED_TRACE(std::string(kiedy) + ": " + t.toStdString());
            EXPECT_EQ(etykieta.sizeHint(), wzor.sizeHint());
            EXPECT_EQ(etykieta.minimumSizeHint(), wzor.minimumSizeHint());
            for (int w : {60, 120, 175, 400}) EXPECT_EQ(etykieta.heightForWidth(w), wzor.heightForWidth(w)) << w;
        }
    };
    porownaj("pierwszy raz");
    porownaj("z zachowanych miar");
    // Another font: measured afresh.
    QFont f = etykieta.font();
    f.setPointSizeF(f.pointSizeF() * 2);
    etykieta.setFont(f);
    wzor.setFont(f);
    porownaj("po zmianie czcionki");
}

// The kept pictures of a label: what it shows is what a plain label shows, when a text comes
// back, after a resize rewraps it, after another text colour and when disabled (a kept picture
// of another text, size or colour would differ by far more than the rounding of blending it).
TEST(EtykietaPanelu, ObrazJakZwyklejEtykiety)
{
    qor::test::ZapewnijAplikacje();
    qor::mapa::TEtykietaPanelu etykieta;
    QLabel wzor;
    auto najwiekszaRoznica = [](const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return 255;
        int m = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                m = std::max({m, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            }
        return m;
    };
    for (QLabel* l : {static_cast<QLabel*>(&etykieta), &wzor}) {
        l->setWordWrap(true);
        l->resize(175, 40);
    }
    const QString dlugi = QStringLiteral("powiat białostocki z siedzibą w Białymstoku");
    const QString krotki = QStringLiteral("Łódź, Łódź");
    struct {
        const char* opis;
        std::function<void(QLabel&)> zmiana;
    } const kroki[] = {
        {"first text", [&](QLabel& l) { l.setText(dlugi); }},
        {"another text", [&](QLabel& l) { l.setText(krotki); }},
        {"the first text again", [&](QLabel& l) { l.setText(dlugi); }},
        {"narrower", [&](QLabel& l) { l.resize(90, 60); }},
        {"red text",
         [&](QLabel& l) {
             QPalette p = l.palette();
             for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) p.setColor(g, QPalette::WindowText, Qt::red);
             l.setPalette(p);
         }},
        {"disabled", [&](QLabel& l) { l.setEnabled(false); }},
        {"enabled, the other text again",
         [&](QLabel& l) {
             l.setEnabled(true);
             l.setText(krotki);
         }},
    };
    QImage poprzedni;
    for (const auto& k : kroki) {
        SCOPED_TRACE(k.opis);
        k.zmiana(etykieta);
        k.zmiana(wzor);
        auto obraz = [](QLabel& l) { return l.grab().toImage().convertToFormat(QImage::Format_RGB32); };
        const QImage b = obraz(wzor);
        const QImage a = obraz(etykieta);
        QApplication::processEvents(); // the picture kept
        const QImage zZachowanego = obraz(etykieta);
        EXPECT_LE(najwiekszaRoznica(a, b), 2);
        EXPECT_LE(najwiekszaRoznica(zZachowanego, b), 2);
        EXPECT_GT(najwiekszaRoznica(a, poprzedni), 2); // each step shows something else
        poprzedni = a;
    }
}

// A memo's text replaced in place leaves it as the plain way does (setPlainText, then the cursor
// set at the start): the same text, blocks and formats, the cursor at the start without a
// selection, the start in view, no undo, the same picture; whatever came before (an empty memo,
// a longer or a shorter text, lines, the user's selection, the view scrolled down).
TEST(PolePanelu, ZastapienieTekstuJakZwykle)
{
    qor::test::ZapewnijAplikacje();
    QPlainTextEdit pole, wzor;
    for (QPlainTextEdit* m : {&pole, &wzor}) {
        m->setReadOnly(true);
        m->setFrameShape(QFrame::NoFrame);
        m->resize(167, 40);
    }
    const QString dlugi = QStringLiteral("Białystok, Białystok, województwo: podlaskie • powiat białostocki z siedzibą w Białymstoku");
    struct {
        const char* opis;
        std::function<void(QPlainTextEdit&)> przed; // what the user did before
        QString tekst;
    } const kroki[] = {
        {"into an empty memo", nullptr, dlugi},
        {"a shorter text", nullptr, QStringLiteral("Łódź, Łódź, województwo: łódzkie • miasto Łódź na prawach powiatu")},
        {"the same text again", nullptr, QStringLiteral("Łódź, Łódź, województwo: łódzkie • miasto Łódź na prawach powiatu")},
        {"lines", nullptr, QStringLiteral("jeden\ndwa\ntrzy\ncztery\npięć\nsześć")},
        {"after a selection",
         [](QPlainTextEdit& m) {
             QTextCursor c(m.document());
             c.setPosition(3);
             c.setPosition(9, QTextCursor::KeepAnchor);
             m.setTextCursor(c);
         },
         dlugi},
        {"lines again", nullptr, QStringLiteral("jeden\ndwa\ntrzy\ncztery\npięć\nsześć\nsiedem")},
        {"after scrolling down", [](QPlainTextEdit& m) { m.verticalScrollBar()->setValue(m.verticalScrollBar()->maximum()); }, dlugi},
        {"an empty text", nullptr, QString()},
        {"after the empty text", nullptr, dlugi},
    };
    for (const auto& k : kroki) {
        SCOPED_TRACE(k.opis);
        if (k.przed) {
            k.przed(pole);
            k.przed(wzor);
        }
        qor::mapa::ZastapTekstPola(pole, k.tekst);
        wzor.document()->setPlainText(k.tekst);
        wzor.setTextCursor(QTextCursor(wzor.document()));
        EXPECT_EQ(pole.toPlainText(), k.tekst);
        EXPECT_EQ(pole.document()->blockCount(), wzor.document()->blockCount());
        for (QTextBlock a = pole.document()->begin(), b = wzor.document()->begin(); a.isValid() && b.isValid(); a = a.next(), b = b.next()) {
            EXPECT_EQ(a.charFormat(), b.charFormat());
            EXPECT_EQ(a.blockFormat(), b.blockFormat());
        }
        const QTextCursor c = pole.textCursor();
        EXPECT_EQ(c.position(), 0);
        EXPECT_FALSE(c.hasSelection());
        EXPECT_EQ(pole.verticalScrollBar()->value(), wzor.verticalScrollBar()->value());
        EXPECT_FALSE(pole.document()->isUndoAvailable());
        const QImage a = pole.grab().toImage(), b = wzor.grab().toImage();
        EXPECT_TRUE(a == b);
    }
}

} // namespace

