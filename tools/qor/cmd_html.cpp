// qor html: draws a markup text with the program's renderer into a white picture, so that markup
// can be looked at from outside.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include "obraz_png.h"
#include "polecenia.h"
#include "print/rysujhtml.h"

using namespace qor::narzedzie;

namespace {

int html(Kontekst& k)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return k.zleArgumenty(QStringLiteral("rysowanie wymaga środowiska graficznego"));
    QString tekst, png;
    int szerokosc = 0;
    double rozmiar = 0;
    QString kroj;
    const QStringList& a = k.argumenty;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QString& s = a.at(i);
        auto wartosc = [&](QString& cel) {
            if (i + 1 >= a.size()) return false;
            cel = a.at(++i);
            return true;
        };
        QString v;
        if (s == QLatin1String("--width") || s == QLatin1String("--szerokosc")) {
            bool ok = false;
            if (!wartosc(v) || (szerokosc = v.toInt(&ok), !ok) || szerokosc <= 0 || szerokosc > 20000)
                return k.zleArgumenty(QStringLiteral("--width wymaga szerokości w pikselach (1..20000)"));
        } else if (s == QLatin1String("--png")) {
            if (!wartosc(png)) return k.zleArgumenty(QStringLiteral("--png wymaga nazwy pliku"));
        } else if (s == QLatin1String("--font")) {
            if (!wartosc(kroj)) return k.zleArgumenty(QStringLiteral("--font wymaga nazwy kroju"));
        } else if (s == QLatin1String("--size")) {
            bool ok = false;
            if (!wartosc(v) || (rozmiar = v.toDouble(&ok), !ok) || rozmiar <= 0 || rozmiar > 500)
                return k.zleArgumenty(QStringLiteral("--size wymaga rozmiaru czcionki w punktach"));
        } else if (tekst.isNull()) {
            tekst = s;
        } else {
            return k.zleArgumenty(QStringLiteral("nieznany argument \"%1\"").arg(s));
        }
    }
    if (tekst.isNull()) return k.zleArgumenty(QStringLiteral("podaj tekst do narysowania"));
    if (szerokosc <= 0) return k.zleArgumenty(QStringLiteral("podaj szerokość obrazka: --width N"));

    QFont f = QGuiApplication::font();
    if (!kroj.isEmpty()) f.setFamily(kroj);
    if (rozmiar > 0) f.setPointSizeF(rozmiar);
    QImage miara(1, 1, QImage::Format_RGB32);
    const qor::WynikHtml m = qor::MierzHtml(tekst, szerokosc, f, &miara);
    if (!png.isEmpty()) {
        QImage img(szerokosc, std::max(1, m.wysokosc), QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            p.setFont(f);
            p.setPen(Qt::black);
            qor::RysujHtml(p, tekst, img.rect());
        }
        QString blad;
        if (!ZapiszPng(img, png, &blad)) {
            k.bledy << "qor: nie można zapisać pliku \"" << png << "\": " << blad << Qt::endl;
            return 3;
        }
    }
    k.wyjscie << "wysokość: " << m.wysokosc << "\n"
              << "szerokość: " << m.szerokosc << "\n";
    return 0;
}

Rejestracja r{"html", "TEKST --width N [--png PLIK] [--font KRÓJ] [--size PT]",
              "rysuje tekst ze znacznikami w białym obrazku szerokim na N pikseli; wypisuje zmierzoną wysokość i szerokość", html};


} // namespace
