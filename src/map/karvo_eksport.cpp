// TeKarvo: handing the map to the user: "Zapisz do pliku..." (the bitmap, the view as shown,
// SVG, PDF), "&Kopiuj do Schowka" and "Drukuj mapę..." (map/eksport, map/eksport_wektorowy,
// map/druk_mapy).
#include <QLabel>
#include <QPainter>

#include <algorithm>

#include "map/druk_mapy.h"
#include "map/eksport.h"
#include "map/eksport_wektorowy.h"
#include "map/etykiety.h"
#include "map/karvo.h"
#include "map/mapa_obraz.h"

namespace mapa = qor::mapa;

void TeKarvo::ZapiszDoPlikuClick()
{
    mapa::ZapiszDoPliku(mapa::ZapisMapy{Obraz(), [this] { return ObrazWidoku(); },
                                        [this](const QString& pdf, QString* blad) { return mapa::ZapiszMapeDoPdf(DoWydruku(), pdf, blad); },
                                        [this](const QString& svg, QString* blad) { return mapa::ZapiszMapeSvg(DoWydruku(), svg, blad); }});
}

QImage TeKarvo::ObrazWidoku() const
{
    // The surface holds the map and the labels shown, at the current scale; the hidden helpers
    // on it are not drawn.
    QImage o(scrTresc->size(), QImage::Format_RGB32);
    o.fill(Qt::white);
    scrTresc->render(&o, QPoint(), QRegion(), QWidget::DrawChildren);
    return o;
}

void TeKarvo::DrukujMapeClick() { mapa::DrukujMape(DoWydruku()); }

mapa::WydrukMapy TeKarvo::DoWydruku() const
{
    mapa::WydrukMapy w;
    w.mapa = Obraz();
    w.tytul = OpisWPasku(Biezacy());
    const double skala = Skala();
    for (QLabel* l : mapa::EtykietyPowiatow(scrTresc)) {
        if (!l->isVisibleTo(scrTresc)) continue;
        const QPoint a = mapa::KontrolkaNaBitmape(Image1->mapFrom(scrTresc, l->pos()), skala);
        const QPoint b = mapa::KontrolkaNaBitmape(Image1->mapFrom(scrTresc, l->geometry().bottomLeft()), skala);
        w.etykiety.append({QPointF(a), double(std::max(1, b.y() - a.y())), l->text(), l->font(), l->palette().color(QPalette::WindowText)});
    }
    return w;
}

void TeKarvo::KopiujDoSchowkaClick() { mapa::KopiujDoSchowka(Obraz(), mapa::SvgMapy(DoWydruku())); }
