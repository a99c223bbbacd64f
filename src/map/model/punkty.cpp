#include "map/model/punkty.h"

#include <QDir>
#include <QFile>

#include "map/model/powiaty.h"
#include "persistence/blad.h"
#include "persistence/kodowanie.h"
#include "persistence/komunikaty.h"
#include "persistence/obsluga_splash.h"
#include "persistence/porownanie.h"
#include "persistence/srodowisko.h"
#include "persistence/tekst.h"
#include "persistence/zapis.h"

namespace qor::mapa {

QString PlikPunktow()
{
    return srodowisko().plikDoZapisu(QStringLiteral("punkty.dat")); // read through sciezkaOdczytu
}

QString TekstPunktow()
{
    ZajetyKursor kursor(Kursor::Zajety);
    QString t;
    KazdyPowiat([&](int, TWojewodztwo& w, int, TPowiat& p) {
        t += QStringLiteral("%1;%2;%3;%4;%5\r\n").arg(w.Nazwa, p.Nazwa, p.Miasto).arg(p.Punkt.x()).arg(p.Punkt.y());
    });
    return t;
}

bool ZapiszPunkty(const QString& sciezka)
{
    const QByteArray dane = cp1250::koduj(TekstPunktow());
    QString blad;
    if (ZapiszPlikBezpiecznie(sciezka, dane, &blad)) return true;
    Komunikat(QStringLiteral("Nie udało się zapisać pliku %1\r\n%2").arg(sciezka, blad));
    return false;
}

QStringList OdczytajPunkty(const QString& sciezka)
{
    QString blad;
    const auto dane = CzytajZwyklyPlik(sciezka, &blad);
    if (!dane) throw Blad(QStringLiteral("Nie można otworzyć pliku %1: %2").arg(sciezka, blad));
    return OdczytajPunktyZBajtow(*dane);
}

QStringList OdczytajPunktyZBajtow(const QByteArray& dane)
{
    const QString tekst = cp1250::dekoduj(dane);
    QStringList linie = tekst.split(QLatin1Char('\n'));
    for (QString& l : linie)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    linie.removeAll(QString());
    return UstawPunktyZLinii(linie);
}

QStringList UstawPunktyZLinii(QStringList linie)
{
    // The working list keeps its lines in alphabetical order, as the list box it stands for.
    std::stable_sort(linie.begin(), linie.end(), [](const QString& a, const QString& b) { return PorownajBezWielkosci(a, b) < 0; });
    KazdyPowiat([&](int, TWojewodztwo& w, int, TPowiat& p) {
        const QString klucz = QStringLiteral("%1;%2;%3").arg(w.Nazwa, p.Nazwa, p.Miasto);
        for (qsizetype k = 0; k < linie.size(); ++k) {
            if (!ZaczynaSieBezWielkosci(linie[k], klucz)) continue;
            bool ok = false;
            int x = Pole(QLatin1Char(';'), 4, linie[k]).toInt(&ok);
            if (!ok) x = 0;
            int y = Pole(QLatin1Char(';'), 5, linie[k]).toInt(&ok);
            if (!ok) y = 0;
            p.Punkt = QPoint(x, y);
            linie.removeAt(k);
            break;
        }
    });
    return linie;
}

} // namespace qor::mapa
