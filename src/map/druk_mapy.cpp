#include "map/druk_mapy.h"

#include <QPainter>

#include "map/eksport_wektorowy.h"
#include "map/model/zrodla.h"
#include "persistence/blad.h"
#include "persistence/zegar.h"
#include "print/czcionki.h"
#include "print/rysujhtml.h"
#include "print/wydruk.h"

namespace qor::mapa {

QString ZrodlaDanychMapy() { return AtrybucjaDanych(); }

void RysujStroneMapy(const WydrukMapy& w)
{
    QPainter& p = Plotno();
    const GeometriaStrony& g = Geometria();
    const QRect t = g.obszarTekstu();
    p.save();
    p.setFont(CzcionkaSlotu(SlotCzcionki::TitleFont).font);
    p.setPen(Qt::black);
    const QString tytul = w.tytul.isEmpty() ? QStringLiteral("Mapa administracyjna Polski") : w.tytul;
    const QString naglowek = QStringLiteral("<center><b>") + tytul.toHtmlEscaped() + QStringLiteral("</b>");
    QString n = naglowek;
    n.replace(QStringLiteral("<center>"), QStringLiteral("<p align=\"center\">"));
    const int hTytul = RysujHtml(p, n, t).wysokosc + MmNaPikseleY(30);

    p.setFont(CzcionkaSlotu(SlotCzcionki::OpisFont).font);
    const QString stopka = Zegar::dzis().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("<br>") +
                           ZrodlaDanychMapy().toHtmlEscaped();
    const int hStopka = RysujHtml(p, stopka, QRect(t.left(), 0, t.width(), 1 << 20), true).wysokosc;
    const QRect naMape(QPoint(t.left(), t.top() + hTytul), QPoint(t.right(), t.bottom() - hStopka - MmNaPikseleY(30)));

    // The map scaled to fill the space, its aspect ratio kept, centred.
    QRect cel = naMape;
    if (!w.mapa.isNull() && naMape.width() > 0 && naMape.height() > 0) {
        const double skala = std::min(double(naMape.width()) / w.mapa.width(), double(naMape.height()) / w.mapa.height());
        const QSize s(int(w.mapa.width() * skala), int(w.mapa.height() * skala));
        cel = QRect(QPoint(naMape.left() + (naMape.width() - s.width()) / 2, naMape.top()), s);
        // As vector shapes (the borders 0.15 mm and 0.3 mm wide), with the labels.
        RysujMapeWektorowo(p, w, QRectF(cel), std::max(1, MmNaPikseleX(15)) / 10.0);
    }
    p.setFont(CzcionkaSlotu(SlotCzcionki::OpisFont).font);
    p.setPen(Qt::black);
    RysujHtml(p, stopka, QRect(QPoint(t.left(), cel.bottom() + MmNaPikseleY(30)), QPoint(t.right(), t.bottom())));
    p.restore();
}

void DrukujMape(const WydrukMapy& w)
{
    RozpocznijWydruk(QStringLiteral("Mapa administracyjna Polski"), false, false, true);
    RysujStroneMapy(w);
    ZakonczWydruk();
}

bool ZapiszMapeDoPdf(const WydrukMapy& w, const QString& plik, QString* blad)
{
    const QString drukarka = NazwaDrukarki();
    const QString plikPrzedtem = PlikPdf();
    WybierzDrukarke(kDrukarkaPdf);
    UstawPlikPdf(plik);
    const bool odRazu = Wydruk().odRazu;
    Wydruk().odRazu = true;
    bool ok = true;
    try {
        DrukujMape(w);
    } catch (const Blad& b) {
        if (TrwaZadanieDruku()) ZakonczWydruk();
        if (blad) *blad = b.tekst().startsWith(QLatin1Char('%')) ? b.tekst().mid(1) : b.tekst();
        ok = false;
    }
    Wydruk().odRazu = odRazu;
    UstawPlikPdf(plikPrzedtem);
    WybierzDrukarke(drukarka);
    return ok;
}

} // namespace qor::mapa
