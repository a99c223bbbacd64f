// The module libokrevia_lzx.so: LZX and Quantum folders of a cabinet through libgcab.
#include "app/cab/lzx/rozpakuj_lzx.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <libgcab.h>

namespace {

// Owning references of GLib objects.
template <class T>
struct GRef {
    T* p = nullptr;
    explicit GRef(T* x) : p(x) {}
    ~GRef()
    {
        if (p) g_object_unref(p);
    }
    GRef(const GRef&) = delete;
    GRef& operator=(const GRef&) = delete;
    T* get() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

struct GBlad {
    GError* e = nullptr;
    ~GBlad()
    {
        if (e) g_error_free(e);
    }
    GError** operator&() { return &e; }
    QString tekst() const { return e ? QString::fromUtf8(e->message) : QString(); }
};

} // namespace

extern "C" Q_DECL_EXPORT QString okrevia_lzx_rozpakuj(const QString& plik, QList<qor::lzx::Wpis>* wpisy)
{
    GRef<GFile> gf(g_file_new_for_path(QFile::encodeName(QFileInfo(plik).absoluteFilePath()).constData()));
    GBlad b;
    GRef<GFileInputStream> wej(g_file_read(gf.get(), nullptr, &b));
    if (!wej) return b.tekst();
    GRef<GCabCabinet> cab(gcab_cabinet_new());
    GBlad bl;
    if (!gcab_cabinet_load(cab.get(), G_INPUT_STREAM(wej.get()), nullptr, &bl)) return bl.tekst();
    QHash<GCabFile*, int> wybrane; // the cabinet's entry -> the wanted entry
    QList<bool> wziete(wpisy->size(), false);
    GPtrArray* fs = gcab_cabinet_get_folders(cab.get());
    QList<int> foldery;
    for (const qor::lzx::Wpis& w : *wpisy)
        if (!foldery.contains(w.folder)) foldery.append(w.folder);
    for (const int nr : foldery) {
        if (!fs || nr < 0 || guint(nr) >= fs->len) continue;
        GSList* lista = gcab_folder_get_files(static_cast<GCabFolder*>(g_ptr_array_index(fs, nr)));
        for (GSList* l = lista; l; l = l->next) {
            auto* gfile = static_cast<GCabFile*>(l->data);
            const char* n = gcab_file_get_name(gfile);
            for (int i = 0; i < wpisy->size(); ++i) {
                const qor::lzx::Wpis& w = wpisy->at(i);
                if (!wziete[i] && w.folder == nr && n && w.nazwa == QByteArray(n) && gcab_file_get_size(gfile) == w.rozmiar) {
                    wybrane.insert(gfile, i);
                    wziete[i] = true;
                    break;
                }
            }
        }
        g_slist_free(lista);
    }
    auto wybierz = [](GCabFile* f, gpointer dane) -> gboolean {
        return static_cast<QHash<GCabFile*, int>*>(dane)->contains(f) ? TRUE : FALSE;
    };
    GBlad be;
    if (!gcab_cabinet_extract(cab.get(), nullptr, wybierz, nullptr, &wybrane, nullptr, &be)) return be.tekst();
    for (auto it = wybrane.cbegin(); it != wybrane.cend(); ++it) {
        GBytes* dane = gcab_file_get_bytes(it.key());
        gsize n = 0;
        const void* p = dane ? g_bytes_get_data(dane, &n) : nullptr;
        qor::lzx::Wpis& w = (*wpisy)[it.value()];
        if (p && n == w.rozmiar) {
            w.dane = QByteArray(static_cast<const char*>(p), qsizetype(n));
            w.jest = true;
        }
    }
    return {};
}
