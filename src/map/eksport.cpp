#include "map/eksport.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QtEndian>

#include "map/mapa_obraz.h"
#include "persistence/komunikaty.h"
#include "persistence/okna.h"
#include "persistence/srodowisko.h"

namespace qor::mapa {
namespace {

void dopisz16(QByteArray& b, quint16 v)
{
    char t[2];
    qToLittleEndian(v, t);
    b.append(t, 2);
}

void dopisz32(QByteArray& b, quint32 v)
{
    char t[4];
    qToLittleEndian(v, t);
    b.append(t, 4);
}

QString opisBledu(QFileDevice::FileError e, const QString& plik)
{
    switch (e) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        return QFileInfo(QFileInfo(plik).absolutePath()).isDir()
                   ? QStringLiteral("Brak prawa zapisu do tego pliku lub folderu.")
                   : QStringLiteral("Folder, w którym miał powstać plik, nie istnieje.");
    case QFileDevice::ResourceError:
        return QStringLiteral("Brak miejsca na dysku.");
    case QFileDevice::WriteError:
        return QStringLiteral("Błąd zapisu na dysk.");
    default:
        return QStringLiteral("Nie można zapisać pliku.");
    }
}

} // namespace

QString TekstPrzypomnienia()
{
    return QStringLiteral("Pamiętaj: mapę możesz wykorzystywać wyłącznie we własnych dokumentach.");
}

void PokazPrzypomnienie() { Komunikat(TekstPrzypomnienia()); }

QByteArray Bmp16(const QImage& obraz)
{
    const QImage m = NaObrazMapy(obraz);
    const int w = m.width(), h = m.height();
    const quint32 wiersz = quint32(((w * 4 + 31) / 32) * 4); // 4 bits per pixel, rows padded to 4 bytes
    const quint32 naglowki = 14 + 40 + 16 * 4;
    const quint32 dane = wiersz * quint32(h);

    QByteArray b;
    b.reserve(int(naglowki + dane));
    b.append("BM", 2);
    dopisz32(b, naglowki + dane);
    dopisz32(b, 0);
    dopisz32(b, naglowki);
    dopisz32(b, 40);
    dopisz32(b, quint32(w));
    dopisz32(b, quint32(h)); // positive: bottom-up rows
    dopisz16(b, 1);
    dopisz16(b, 4);
    dopisz32(b, 0); // BI_RGB
    dopisz32(b, dane);
    dopisz32(b, 3780); // 96 dots per inch
    dopisz32(b, 3780);
    dopisz32(b, 16);
    dopisz32(b, 0);
    for (QRgb c : PaletaMapy()) {
        b.append(char(qBlue(c)));
        b.append(char(qGreen(c)));
        b.append(char(qRed(c)));
        b.append('\0');
    }
    QByteArray r(int(wiersz), '\0');
    for (int y = h - 1; y >= 0; --y) {
        r.fill('\0');
        const uchar* z = m.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            const uchar v = z[x] & 0x0F;
            r[x / 2] = char(uchar(r[x / 2]) | (x % 2 == 0 ? uchar(v << 4) : v));
        }
        b.append(r);
    }
    return b;
}

QString NazwaPlikuMapy(const QString& plik)
{
    if (plik.isEmpty()) return plik;
    return QFileInfo(plik).suffix().isEmpty() ? plik + QStringLiteral(".bmp") : plik;
}

bool ZapiszMape(const QImage& obraz, const QString& nazwa, QString* blad)
{
    const QString plik = NazwaPlikuMapy(nazwa);
    auto zle = [&](const QString& t) {
        if (blad) *blad = t;
        return false;
    };
    if (plik.isEmpty()) return zle(QStringLiteral("Nie podano nazwy pliku."));
    if (obraz.isNull()) return zle(QStringLiteral("Brak obrazka mapy."));
    if (QFileInfo(plik).isDir()) return zle(QStringLiteral("Pod tą nazwą jest folder."));

    QByteArray dane;
    if (QFileInfo(plik).suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0) {
        QBuffer bufor(&dane);
        bufor.open(QIODevice::WriteOnly);
        if (!NaObrazMapy(obraz).save(&bufor, "PNG")) return zle(QStringLiteral("Nie udało się przygotować obrazka PNG."));
    } else {
        dane = Bmp16(obraz);
    }

    QSaveFile f(plik);
    if (!f.open(QIODevice::WriteOnly)) return zle(opisBledu(f.error(), plik));
    // flush() before commit(): a write cut short by a full disk shows only there, and commit()
    // would otherwise put the shortened file in place.
    if (f.write(dane) != dane.size() || !f.flush()) {
        const QFileDevice::FileError e = f.error();
        f.cancelWriting();
        return zle(opisBledu(e == QFileDevice::NoError ? QFileDevice::WriteError : e, plik));
    }
    if (!f.commit()) return zle(opisBledu(f.error() == QFileDevice::NoError ? QFileDevice::WriteError : f.error(), plik));
    return true;
}

void KopiujDoSchowka(const QImage& obraz)
{
    QApplication::clipboard()->setImage(NaObrazMapy(obraz));
    PokazPrzypomnienie();
}

bool ZapiszDoPliku(const QImage& obraz)
{
    ZarejestrujOknoZapisu();
    const QVariant odp = zapytaj({QString::fromLatin1(RodzajZapiszPlik),
                                  {{QStringLiteral("tytul"), QStringLiteral("Zachowaj mapę")},
                                   {QStringLiteral("filtr"), QStringLiteral("obrazki (*.bmp *.png)")},
                                   {QStringLiteral("rozszerzenie"), QStringLiteral("bmp")},
                                   {QStringLiteral("katalog"), srodowisko().folderDokumentow()}}});
    const QString plik = odp.isValid() ? odp.toString() : QString();
    if (plik.isEmpty()) return false;
    const QString cel = NazwaPlikuMapy(plik);
    if (QFileInfo(cel).isFile() &&
        !Komunikat(QStringLiteral("Plik już istnieje. Czy zastąpić go mapą?\r\n") + QDir::toNativeSeparators(cel)))
        return false;
    QString blad;
    if (!ZapiszMape(obraz, plik, &blad)) {
        Komunikat(QStringLiteral("%Nie udało się zapisać mapy do pliku.\r\n") + QDir::toNativeSeparators(NazwaPlikuMapy(plik)) +
                  QStringLiteral("\r\n") + blad);
        return false;
    }
    PokazPrzypomnienie();
    return true;
}

void ZarejestrujOknoZapisu()
{
    if (jestOkno(QString::fromLatin1(RodzajZapiszPlik))) return;
    zarejestrujOkno(QString::fromLatin1(RodzajZapiszPlik), [](const Zapytanie& z) -> QVariant {
        QFileDialog d(QApplication::activeWindow(), z.pole(QStringLiteral("tytul")).toString(),
                      z.pole(QStringLiteral("katalog")).toString(), z.pole(QStringLiteral("filtr")).toString());
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setFileMode(QFileDialog::AnyFile);
        d.setDefaultSuffix(z.pole(QStringLiteral("rozszerzenie")).toString());
        d.setOption(QFileDialog::DontUseNativeDialog, true);
        d.setOption(QFileDialog::DontConfirmOverwrite, true); // asked in Polish by the caller
        d.setLabelText(QFileDialog::LookIn, QStringLiteral("Szukaj w:"));
        d.setLabelText(QFileDialog::FileName, QStringLiteral("Nazwa pliku:"));
        d.setLabelText(QFileDialog::FileType, QStringLiteral("Typ pliku:"));
        d.setLabelText(QFileDialog::Accept, QStringLiteral("&Zapisz"));
        d.setLabelText(QFileDialog::Reject, QStringLiteral("Anuluj"));
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
        return d.selectedFiles().first();
    });
}

} // namespace qor::mapa
