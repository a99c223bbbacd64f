#include "map/eksport.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QMimeData>
#include <QSaveFile>

#include "map/mapa_obraz.h"
#include "map/model/paleta.h"
#include "map/model/zrodla.h"
#include "persistence/komunikaty.h"
#include "persistence/okna.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"

namespace qor::mapa {
namespace {

QString opisBledu(QFileDevice::FileError e, const QString& plik)
{
    switch (e) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        return QFileInfo(QFileInfo(plik).absolutePath()).isDir() ? QStringLiteral("Brak prawa zapisu do tego pliku lub folderu.")
                                                                 : QStringLiteral("Folder, w którym miał powstać plik, nie istnieje.");
    case QFileDevice::ResourceError: return QStringLiteral("Brak miejsca na dysku.");
    case QFileDevice::WriteError: return QStringLiteral("Błąd zapisu na dysk.");
    default: return QStringLiteral("Nie można zapisać pliku.");
    }
}

} // namespace

QString TekstPrzypomnienia() { return AtrybucjaDanych(); }

void PokazPrzypomnienie() { Komunikat(TekstPrzypomnienia()); }

QByteArray Bmp16(const QImage& obraz)
{
    const QImage m = NaObrazMapy(obraz);
    return ZapiszBmp16(m.width(), m.height(), [&](int x, int y) { return m.constScanLine(y)[x]; });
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
        // The map bitmap in its palette; a view as shown in its own colours.
        const QImage png = obraz.format() == QImage::Format_Indexed8 ? NaObrazMapy(obraz) : obraz;
        if (!png.save(&bufor, "PNG")) return zle(QStringLiteral("Nie udało się przygotować obrazka PNG."));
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

void KopiujDoSchowka(const QImage& obraz, const QByteArray& svg)
{
    auto* dane = new QMimeData;
    dane->setImageData(NaObrazMapy(obraz));
    if (!svg.isEmpty()) dane->setData(QStringLiteral("image/svg+xml"), svg);
    QApplication::clipboard()->setMimeData(dane);
    PokazPrzypomnienie();
}

bool ZapiszDoPliku(const QImage& obraz) { return ZapiszDoPliku(ZapisMapy{obraz, {}, {}, {}}); }

bool ZapiszDoPliku(const QImage& obraz, const std::function<bool(const QString& pdf, QString* blad)>& doPdf)
{
    return ZapiszDoPliku(ZapisMapy{obraz, {}, doPdf, {}});
}

bool ZapiszDoPliku(const QImage& obraz, const std::function<bool(const QString& pdf, QString* blad)>& doPdf,
                   const std::function<bool(const QString& svg, QString* blad)>& doSvg)
{
    return ZapiszDoPliku(ZapisMapy{obraz, {}, doPdf, doSvg});
}

QString RozszerzenieFiltra(const QString& filtr)
{
    const int i = filtr.indexOf(QLatin1String("*."));
    if (i < 0) return QString();
    int j = i + 2;
    while (j < filtr.size() && filtr.at(j).isLetterOrNumber()) ++j;
    return filtr.mid(i + 2, j - i - 2).toLower();
}

namespace {
const QString kKluczOpcji = QStringLiteral("Software\\QOR\\Orba\\Opcje");
const QString kFolderZapisu = QStringLiteral("ZapisMapy.Folder");

// The folder the dialog starts in: the last one a map went to while it still exists, else the
// documents folder (made when missing, so the dialog never shows a folder's name as the file's).
QString folderZapisu()
{
    const QString ostatni = Rejestr::Czytaj(KorzenRejestru::Uzytkownik, kKluczOpcji, kFolderZapisu, QString()).toString();
    if (!ostatni.isEmpty() && QFileInfo(ostatni).isDir()) return ostatni;
    const QString dokumenty = srodowisko().folderDokumentow();
    QDir().mkpath(dokumenty);
    return dokumenty;
}
} // namespace

bool ZapiszDoPliku(const ZapisMapy& z)
{
    ZarejestrujOknoZapisu();
    QString filtr = QStringLiteral("obrazki (*.bmp *.png)");
    if (z.doSvg) filtr += QStringLiteral(";;rysunek SVG (*.svg)");
    if (z.doPdf) filtr += QStringLiteral(";;dokument PDF (*.pdf)");
    const QString folder = folderZapisu();
    const QVariant odp = zapytaj({QString::fromLatin1(RodzajZapiszPlik),
                                  {{QStringLiteral("tytul"), QStringLiteral("Zachowaj mapę")},
                                   {QStringLiteral("filtr"), filtr},
                                   {QStringLiteral("rozszerzenie"), QStringLiteral("bmp")},
                                   {QStringLiteral("katalog"), folder},
                                   {QStringLiteral("plik"), QDir(folder).filePath(QStringLiteral("mapa.bmp"))}}});
    QString plik;
    if (odp.typeId() == QMetaType::QVariantMap) {
        const QVariantMap m = odp.toMap();
        plik = m.value(QStringLiteral("plik")).toString();
        // A name without an extension takes the chosen type's.
        const QString rozszerzenie = RozszerzenieFiltra(m.value(QStringLiteral("filtr")).toString());
        if (!plik.isEmpty() && QFileInfo(plik).suffix().isEmpty() && !rozszerzenie.isEmpty()) plik += QLatin1Char('.') + rozszerzenie;
    } else if (odp.isValid()) {
        plik = odp.toString();
    }
    if (plik.isEmpty()) return false;
    const QString cel = NazwaPlikuMapy(plik);
    if (QFileInfo(cel).isFile() &&
        !Komunikat(QStringLiteral("Plik już istnieje. Czy zastąpić go mapą?\r\n") + QDir::toNativeSeparators(cel)))
        return false;
    QString blad;
    const bool pdf = z.doPdf && cel.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    const bool svg = z.doSvg && cel.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
    const bool png = z.widok && cel.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    bool zapisany = false;
    if (pdf || svg) zapisany = (pdf ? z.doPdf : z.doSvg)(cel, &blad);
    else zapisany = ZapiszMape(png ? z.widok() : z.obraz, cel, &blad);
    if (!zapisany) {
        Komunikat(QStringLiteral("%Nie udało się zapisać mapy do pliku.\r\n") + QDir::toNativeSeparators(cel) + QStringLiteral("\r\n") +
                  blad);
        return false;
    }
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, kKluczOpcji, kFolderZapisu, QFileInfo(cel).absolutePath());
    PokazPrzypomnienie();
    return true;
}

void ZarejestrujOknoZapisu()
{
    if (jestOkno(QString::fromLatin1(RodzajZapiszPlik))) return;
    zarejestrujOkno(QString::fromLatin1(RodzajZapiszPlik), [](const Zapytanie& z) -> QVariant {
        const QString katalog = z.pole(QStringLiteral("katalog")).toString();
        QFileDialog d(QApplication::activeWindow(), z.pole(QStringLiteral("tytul")).toString(), katalog,
                      z.pole(QStringLiteral("filtr")).toString());
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setFileMode(QFileDialog::AnyFile);
        // No default suffix: with one, Qt gives a name typed without an extension the first type's
        // ("mapa" became "mapa.bmp" with "rysunek SVG" chosen); the caller appends the chosen type's.
        // A name with an extension follows the type chosen by Qt itself ("mapa.bmp" -> "mapa.svg").
        // The desktop's own dialog where the platform theme or the portal offers one (in the
        // desktop's language); Qt's own dialog, with the Polish texts below, elsewhere.
        d.setOption(QFileDialog::DontConfirmOverwrite, true); // asked in Polish by the caller
        d.setLabelText(QFileDialog::LookIn, QStringLiteral("Szukaj w:"));
        d.setLabelText(QFileDialog::FileName, QStringLiteral("Nazwa pliku:"));
        d.setLabelText(QFileDialog::FileType, QStringLiteral("Typ pliku:"));
        d.setLabelText(QFileDialog::Accept, QStringLiteral("&Zapisz"));
        d.setLabelText(QFileDialog::Reject, QStringLiteral("Anuluj"));
        const QString plik = z.pole(QStringLiteral("plik")).toString();
        if (!plik.isEmpty()) d.selectFile(QFileInfo(plik).fileName());
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
        const QString wybrany = d.selectedFiles().first();
        if (QFileInfo(wybrany).isDir()) return {};
        return QVariantMap{{QStringLiteral("plik"), wybrany}, {QStringLiteral("filtr"), d.selectedNameFilter()}};
    });
}

} // namespace qor::mapa
