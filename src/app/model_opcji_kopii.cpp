#include "app/model_opcji_kopii.h"

#include <algorithm>

#include "app/odtwarzanie.h"
#include "app/qorbackup.h"
#include "persistence/srodowisko.h"

namespace qor {
namespace {

QString zUkosnikiem(QString f)
{
    if (!f.isEmpty() && !f.endsWith(QLatin1Char('/'))) f += QLatin1Char('/');
    return f;
}

} // namespace

void ModelOpcjiKopii::Wczytaj()
{
    WczytajUstawieniaKopii();
    const TUstawieniaKopii& u = UstawieniaKopii();
    Lokalizacja = FolderKopii();
    DuzeKopie = u.DuzeKopie;
    DuzeKopieCoDni = u.DuzeKopieCoDni;
    UsuwanieDuzych = u.KasujDuzeAutomatycznie ? Usuwanie::Automatycznie : u.KasujDuzeZapytaj ? Usuwanie::Zapytaj : Usuwanie::NieUsuwaj;
    DuzeStarszeNiz = u.KasujDuzePoDniach;
    MaleKopie = u.MaleKopie;
    MaleAutomatycznie = u.KasujMaleAutomatycznie;
    MaleStarszeNiz = u.KasujMalePoDniach;
}

void ModelOpcjiKopii::Przejmij()
{
    TUstawieniaKopii& u = UstawieniaKopii();
    u.SciezkaKopii = zUkosnikiem(Lokalizacja);
    u.DuzeKopie = DuzeKopie;
    u.DuzeKopieCoDni = std::max(1, DuzeKopieCoDni);
    u.KasujDuzeAutomatycznie = UsuwanieDuzych == Usuwanie::Automatycznie;
    u.KasujDuzeZapytaj = UsuwanieDuzych == Usuwanie::Zapytaj;
    u.KasujDuzePoDniach = std::max(1, DuzeStarszeNiz);
    u.MaleKopie = MaleKopie;
    u.KasujMaleAutomatycznie = MaleAutomatycznie;
    u.KasujMalePoDniach = std::max(1, MaleStarszeNiz);
    ZapiszUstawieniaKopii();
}

QStringList ModelOpcjiKopii::PozycjeMenu()
{
    // The data folder keeps its letter case: Linux folder names depend on it. Not the program's
    // folder: it is read-only once installed.
    return {zUkosnikiem(srodowisko().folderDanych()), QString(), FolderKopii(), zUkosnikiem(srodowisko().folderDokumentow()),
            zUkosnikiem(srodowisko().folderPulpitu())};
}

QString ModelOpcjiKopii::NaglowekListy() const { return NaglowekListyKopii(); }
QStringList ModelOpcjiKopii::LinieListy() const { return LinieListyKopii(); }

void ModelOpcjiKopii::KliknijLink(const QString& link)
{
    const QString sprawdz = QString::fromLatin1(LinkSprawdzKopie), usun = QString::fromLatin1(LinkUsunKopie);
    if (link.startsWith(sprawdz)) {
        SprawdzKopieZPytaniem(link.mid(sprawdz.size()));
    } else if (link.startsWith(usun)) {
        if (UsunKopieZPytaniem(link.mid(usun.size()))) Q_EMIT listaZmieniona();
    } else {
        // A restore ends the program: the settings are taken over first.
        Przejmij();
        OdtworzZTejKopii(link, KopiaPrzedOdtworzeniem);
    }
}

} // namespace qor
