#include "print/podglad.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>

#include "persistence/blad.h"
#include "persistence/komunikaty.h"
#include "persistence/zaokraglenie.h"
#include "persistence/zapis.h"
#include "persistence/zegar.h"
#include "print/modul_svg.h"
#include "print/wydruk.h"

namespace qor {
namespace {

const double kPowiekszenia[] = {0.10, 0.20, 0.25, 0.35, 0.50, 0.75, 1.00, 1.25, 1.50, 2.00, 3.00, 4.00};

#if defined(Q_OS_WIN)
// Windows replays metafiles with their limits; here the pictures are replayed exactly.
const QString kOstrzezenie = QStringLiteral(
    "Z uwagi na ograniczenia metaplików, wydruk z podglądu będzie gorszej jakości, niż gdybyś od razu drukował wprost "
    "z programu. Przesunięcia druku i marginesy mogą nie zostać zachowane.\r\nCzy mimo wszystko wydrukować? Naciśnij "
    "Anuluj, zamknij podgląd i wybierz ponownie funkcję drukowania, aby uzyskać wydruk najwyższej jakości.");
#endif

const QPicture* strona()
{
    const auto s = StronyWydruku();
    const int i = BiezacaStrona();
    return i >= 0 && i < s.size() ? s[i] : nullptr;
}

bool zapisz(const QString& plik, const QByteArray& dane, QString* blad)
{
    QString b;
    if (ZapiszPlikBezpiecznie(plik, dane, &b)) return true;
    if (blad)
        *blad = QStringLiteral("Nie udało się zapisać pliku\r\n") + QDir::toNativeSeparators(plik) +
                (b.isEmpty() ? QString() : QStringLiteral("\r\n") + b);
    return false;
}

} // namespace

ModelPodgladu::ModelPodgladu(QObject* parent) : QObject(parent) {}

int ModelPodgladu::liczbaStron() const { return int(StronyWydruku().size()); }
int ModelPodgladu::biezaca() const { return BiezacaStrona(); }

QString ModelPodgladu::napisStrony() const
{
    return QStringLiteral("  strona %1 z %2  ").arg(biezaca() + 1).arg(std::max(1, liczbaStron()));
}
QString ModelPodgladu::napisPoprzedniej() const { return biezaca() > 0 ? QStringLiteral("    %1 < ").arg(biezaca()) : QStringLiteral(" "); }
QString ModelPodgladu::napisNastepnej() const
{
    return biezaca() + 1 < liczbaStron() ? QStringLiteral(" > %1    ").arg(biezaca() + 2) : QStringLiteral(" ");
}

void ModelPodgladu::poprzednia()
{
    if (!strona()) throw Blad(QStringLiteral("Błąd wewnętrzny EMF315."));
    if (biezaca() > 0) UstawBiezacaStrone(biezaca() - 1);
    Q_EMIT zmienionoStrone();
}

void ModelPodgladu::nastepna()
{
    if (!strona()) throw Blad(QStringLiteral("Błąd wewnętrzny EMF315."));
    if (biezaca() + 1 < liczbaStron()) UstawBiezacaStrone(biezaca() + 1);
    Q_EMIT zmienionoStrone();
}

QStringList ModelPodgladu::Powiekszenia()
{
    QStringList l;
    for (double p : kPowiekszenia) l << QStringLiteral("%1%").arg(ZaokraglijInt(p * 100));
    return l;
}

QSize ModelPodgladu::rozmiarStrony(int i) const
{
    if (i < 0 || i >= int(std::size(kPowiekszenia))) return QSize();
    const QSize s = RozmiarStronyPodgladu();
    return QSize(ZaokraglijInt(s.width() * kPowiekszenia[i]), ZaokraglijInt(s.height() * kPowiekszenia[i]));
}

QString ModelPodgladu::KluczOstrzezenia() { return QString::number(DzienNaLiczbe(Zegar::dzis()) / 50) + QStringLiteral("_drukzpodgladu"); }

bool ModelPodgladu::drukuj()
{
#if defined(Q_OS_WIN)
    if (!KomunikatZKluczem(kOstrzezenie, KluczOstrzezenia(), true)) return false;
#endif
    bool anulowano = false;
    const WyborDruku w = OknoDrukuSystemowego(&anulowano);
    if (anulowano) return false;
    return DrukujStronyPodgladu(w);
}

QImage ModelPodgladu::obraz(QSize rozmiar) const
{
    QImage img(rozmiar, QImage::Format_RGB32);
    img.fill(Qt::white);
    if (const QPicture* p = strona()) {
        QPainter g(&img);
        g.setRenderHint(QPainter::Antialiasing);
        g.setRenderHint(QPainter::TextAntialiasing);
        RysujStronePodgladu(g, *p, QRectF(QPointF(0, 0), QSizeF(rozmiar)));
    }
    return img;
}

bool ModelPodgladu::zapiszSvg(const QString& plik, QString* blad) const
{
    const QPicture* p = strona();
    if (!p) return false;
    const QSize s = RozmiarStronyPodgladu();
    QByteArray dokument;
    const bool narysowany = RysujSvg({s, QRect(QPoint(0, 0), s), 96, QStringLiteral("Podgląd wydruku"), QString()},
                                     [&](QPainter& g) {
                                         g.fillRect(QRect(QPoint(0, 0), s), Qt::white);
                                         RysujStronePodgladu(g, *p, QRectF(QPointF(0, 0), QSizeF(s)));
                                     },
                                     &dokument, blad);
    return narysowany && zapisz(plik, dokument, blad);
}

bool ModelPodgladu::zapiszPdf(const QString& plik, QString* blad) const
{
    QBuffer bufor;
    bufor.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&bufor);
        pdf.setResolution(96);
        const QSize s = RozmiarStronyPodgladu();
        pdf.setPageSize(QPageSize(QSizeF(s.width() * 25.4 / 96.0, s.height() * 25.4 / 96.0), QPageSize::Millimeter));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(Wydruk().tytul);
        QPainter g(&pdf);
        const auto strony = StronyWydruku();
        for (int i = 0; i < strony.size(); ++i) {
            if (i > 0) pdf.newPage();
            RysujStronePodgladu(g, *strony[i], QRectF(QPointF(0, 0), QSizeF(s)));
        }
    }
    return zapisz(plik, bufor.data(), blad);
}

QStringList ModelPodgladu::zapiszPng(const QString& folder, QString* blad) const
{
    QStringList pliki;
    if (!QDir().mkpath(folder)) {
        if (blad) *blad = QStringLiteral("Nie udało się utworzyć folderu\r\n") + QDir::toNativeSeparators(folder);
        return pliki;
    }
    const auto strony = StronyWydruku();
    const QSize s = RozmiarStronyPodgladu();
    // Numbers of at least four digits, all of one width: the names sort as the pages go.
    const int cyfr = std::max(4, int(QString::number(strony.size()).size()));
    for (int i = 0; i < strony.size(); ++i) {
        QImage img(s, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter g(&img);
            g.setRenderHint(QPainter::Antialiasing);
            g.setRenderHint(QPainter::TextAntialiasing);
            RysujStronePodgladu(g, *strony[i], QRectF(QPointF(0, 0), QSizeF(s)));
        }
        QBuffer bufor;
        bufor.open(QIODevice::WriteOnly);
        img.save(&bufor, "PNG");
        const QString plik = QDir(folder).filePath(QStringLiteral("strona-%1.png").arg(i + 1, cyfr, 10, QLatin1Char('0')));
        if (!zapisz(plik, bufor.data(), blad)) return QStringList();
        pliki << plik;
    }
    return pliki;
}

QByteArray Bmp16(const QImage& obraz)
{
    static const QRgb kolory[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    QList<QRgb> paleta;
    for (QRgb k : kolory) paleta << (0xFF000000u | k);
    const QImage i = obraz.convertToFormat(QImage::Format_Indexed8, paleta, Qt::ThresholdDither | Qt::AvoidDither);
    const int w = i.width(), h = i.height();
    const int wiersz = ((w + 1) / 2 + 3) & ~3;
    const quint32 offset = 14 + 40 + 64, rozmiar = offset + quint32(wiersz) * quint32(h);
    QByteArray b;
    b.reserve(int(rozmiar));
    auto u16 = [&](quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto u32 = [&](quint32 v) {
        u16(quint16(v & 0xFFFF));
        u16(quint16(v >> 16));
    };
    b.append("BM", 2);
    u32(rozmiar);
    u32(0);
    u32(offset);
    u32(40);
    u32(quint32(w));
    u32(quint32(h));
    u16(1);
    u16(4);
    u32(0);
    u32(quint32(wiersz) * quint32(h));
    u32(3780);
    u32(3780);
    u32(16);
    u32(0);
    for (QRgb k : kolory) {
        b.append(char(qBlue(k))).append(char(qGreen(k))).append(char(qRed(k))).append(char(0));
    }
    for (int y = h - 1; y >= 0; --y) {
        const uchar* s = i.constScanLine(y);
        QByteArray r(wiersz, 0);
        for (int x = 0; x < w; ++x) r[x / 2] = char(uchar(r[x / 2]) | ((s[x] & 0x0F) << (x % 2 ? 0 : 4)));
        b.append(r);
    }
    return b;
}

bool ModelPodgladu::zapiszBmp(const QString& plik, int indeks, QString* blad) const
{
    const QSize s = RozmiarStronyPodgladu();
    QSize z = rozmiarStrony(indeks);
    if (!z.isValid()) z = s;
    // A bitmap of the page's size, the page drawn at the current zoom (clipped to the bitmap).
    QImage img(s, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter g(&img);
        g.drawImage(0, 0, obraz(z));
    }
    return zapisz(plik, Bmp16(img), blad);
}

} // namespace qor
