#include "svg/rysunek_svg.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

extern "C" Q_DECL_EXPORT QByteArray okrevia_svg_rysuj(const qor::svg::OpisRysunku& opis,
                                                      const std::function<void(QPainter&)>& rysuj)
{
    QByteArray dane;
    QBuffer bufor(&dane);
    bufor.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&bufor);
    svg.setSize(opis.rozmiar);
    svg.setViewBox(opis.widok);
    svg.setResolution(opis.rozdzielczosc);
    svg.setTitle(opis.tytul);
    svg.setDescription(opis.opis);
    {
        QPainter p(&svg);
        if (rysuj) rysuj(p);
    }
    bufor.close();
    return dane;
}
