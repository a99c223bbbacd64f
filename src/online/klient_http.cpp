#include "online/klient_http.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>

namespace qor {
namespace {

// The module, opened once: beside the running program (the build, tests), then where the
// installation puts it relative to the program's folder.
struct ModulSieci {
    siec::UtworzZaplecze utworz = nullptr;
    siec::NazwyInterfejsow interfejsy = nullptr;
    QString blad;
};

const ModulSieci& modul()
{
    static const ModulSieci m = [] {
        ModulSieci w;
        QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
        if (folder.isEmpty()) folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
        const QString plik = QString::fromLatin1(siec::kPlikModulu);
        for (const QString& sciezka : {QDir(folder).filePath(plik),
                                       QDir::cleanPath(folder + QStringLiteral("/" OKREVIA_SIEC_Z_PROGRAMU "/") + plik)}) {
            void* b = dlopen(QFile::encodeName(sciezka).constData(), RTLD_NOW | RTLD_LOCAL);
            if (!b) {
                if (w.blad.isEmpty()) w.blad = QString::fromLocal8Bit(dlerror());
                continue;
            }
            w.utworz = reinterpret_cast<siec::UtworzZaplecze>(dlsym(b, siec::kFunkcjaUtworz));
            w.interfejsy = reinterpret_cast<siec::NazwyInterfejsow>(dlsym(b, siec::kFunkcjaInterfejsy));
            if (w.utworz && w.interfejsy) {
                w.blad.clear();
                break;
            }
            w.utworz = nullptr;
            w.interfejsy = nullptr;
            w.blad = sciezka + QStringLiteral(": brak funkcji modułu");
        }
        return w;
    }();
    return m;
}

} // namespace

QStringList InterfejsySieci()
{
    QStringList w;
    if (modul().interfejsy) modul().interfejsy(&w);
    return w;
}

KlientHttp::KlientHttp(QObject* parent) : QObject(parent)
{
    if (modul().utworz) siec_.reset(modul().utworz());
    if (siec_) siec_->postep = [this](qint64 odebrano, qint64 razem) { Q_EMIT this->odebrano(odebrano, razem); };
}

KlientHttp::~KlientHttp() { Przerwij(); }

WynikHttp KlientHttp::bezModulu() const
{
    WynikHttp w;
    w.blad = 99;
    w.powod = QStringLiteral("Brak modułu sieci %1 (%2).").arg(QString::fromLatin1(siec::kPlikModulu), modul().blad);
    return w;
}

void KlientHttp::UstawNaglowki(const QString& userAgent, const QString& from)
{
    if (siec_) siec_->UstawNaglowki(userAgent, from);
}

WynikHttp KlientHttp::Pobierz(const QUrl& adres, QByteArray& dane, qint64 limit)
{
    dane.clear();
    Q_EMIT wyslano(QStringLiteral("GET ") + adres.toString());
    return siec_ ? siec_->Pobierz(adres, dane, limit) : bezModulu();
}

WynikHttp KlientHttp::PobierzDo(const QUrl& adres, QIODevice& cel, const std::function<void(const char*, qsizetype)>& skrot)
{
    Q_EMIT wyslano(QStringLiteral("GET ") + adres.toString());
    return siec_ ? siec_->PobierzDo(adres, cel, skrot) : bezModulu();
}

WynikHttp KlientHttp::Naglowki(const QUrl& adres, const std::function<bool(const QString&)>& linia)
{
    Q_EMIT wyslano(QStringLiteral("HEAD ") + adres.toString());
    return siec_ ? siec_->Naglowki(adres, linia) : bezModulu();
}

void KlientHttp::Przerwij()
{
    if (siec_) siec_->Przerwij();
}

} // namespace qor
