#include "liaison_rig.h"

#include "correspondance_rig.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <hamlib/rig.h>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <QFileInfo>

using namespace std::chrono_literals;
using Horloge_Mono = std::chrono::steady_clock;

QString Modele_Rig::Libelle() const {
    return QStringLiteral("%1 %2 (%3)").arg(fabricant, nom).arg(numero);
}

namespace {

QString Texte_Erreur(int code) {
    switch (std::abs(code)) {
    case RIG_ETIMEOUT:
        return QString::fromUtf8("le transceiver ne répond pas");
    case RIG_EIO:
        return QString::fromUtf8("port introuvable, occupé ou coupé");
    case RIG_EINVAL:
    case RIG_ECONF:
    case RIG_EARG:
        return QString::fromUtf8("port ou vitesse refusés");
    case RIG_ENIMPL:
    case RIG_ENAVAIL:
        return QString::fromUtf8("ce modèle ne sait pas donner sa fréquence");
    case RIG_EPROTO:
    case RIG_ERJCTED:
    case RIG_ETRUNC:
    case RIG_EDOM:
        return QString::fromUtf8("réponse incompréhensible du transceiver");
    case RIG_EPOWER:
        return QString::fromUtf8("le transceiver est éteint");
    default:
        return QStringLiteral("erreur Hamlib %1").arg(code);
    }
}

constexpr int Attente_Max_ms = 2000;
constexpr int Reprises_Max = 1;

bool Meme_Radio(const Config_Rig& a, const Config_Rig& b) {
    return a.modele == b.modele && a.port == b.port && a.vitesse == b.vitesse;
}

// One opened Hamlib rig; closed and freed with the object.
class Rig_Hamlib {
public:
    explicit Rig_Hamlib(const Config_Rig& c) : config_(c) {
        rig_ = rig_init(c.modele);
        if (!rig_) {
            inconnu_ = true;
            return;
        }
        // Hamlib tries a missing device for two seconds before it says so.
        if (rig_->caps->port_type != RIG_PORT_NONE && c.port.startsWith(QLatin1Char('/')) &&
            !QFileInfo::exists(c.port)) {
            absent_ = true;
            return;
        }
        const QByteArray port = c.port.toLocal8Bit().left(Longueur_Port_Max);
        rig_set_conf(rig_, rig_token_lookup(rig_, "rig_pathname"), port.constData());
        // A radio that stops answering is reported, and the link freed for
        // a new setting or a test, within seconds rather than the minute
        // some backends would wait.
        hamlib_port_t& p = rig_->state.rigport;
        if (p.timeout > Attente_Max_ms)
            rig_set_conf(rig_, rig_token_lookup(rig_, "timeout"),
                         QByteArray::number(Attente_Max_ms).constData());
        if (p.retry > Reprises_Max)
            rig_set_conf(rig_, rig_token_lookup(rig_, "retry"),
                         QByteArray::number(Reprises_Max).constData());
        if (rig_->caps->port_type == RIG_PORT_SERIAL)
            rig_set_conf(rig_, rig_token_lookup(rig_, "serial_speed"),
                         QByteArray::number(c.vitesse).constData());
        // Every poll must ask the radio, not a copy of an earlier answer.
        rig_set_cache_timeout_ms(rig_, HAMLIB_CACHE_ALL, 0);
        erreur_ = rig_open(rig_);
        ouvert_ = erreur_ == RIG_OK;
    }
    ~Rig_Hamlib() {
        if (!rig_)
            return;
        if (ouvert_)
            rig_close(rig_);
        rig_cleanup(rig_);
    }
    Rig_Hamlib(const Rig_Hamlib&) = delete;
    Rig_Hamlib& operator=(const Rig_Hamlib&) = delete;

    bool Ouvert() const { return ouvert_; }
    const Config_Rig& Config() const { return config_; }
    QString Erreur() const {
        if (inconnu_)
            return QString::fromUtf8("modèle inconnu de Hamlib");
        if (absent_)
            return QString::fromUtf8("le port %1 n'existe pas (câble débranché ?)")
                .arg(config_.port);
        return Texte_Erreur(erreur_);
    }

    int Lit_Frequence(std::int64_t& hz) {
        freq_t f = 0;
        const int e = rig_get_freq(rig_, RIG_VFO_CURR, &f);
        if (e == RIG_OK)
            hz = std::llround(f);
        return e;
    }
    std::uint64_t Lit_Mode() {
        rmode_t m = RIG_MODE_NONE;
        pbwidth_t largeur = 0;
        return rig_get_mode(rig_, RIG_VFO_CURR, &m, &largeur) == RIG_OK ? m : RIG_MODE_NONE;
    }

private:
    Config_Rig config_;
    RIG* rig_ = nullptr;
    int erreur_ = RIG_OK;
    bool ouvert_ = false;
    bool inconnu_ = false;
    bool absent_ = false;
};

struct Lecture {
    bool presente = false;
    std::int64_t hz = 0;
    std::uint64_t mode = RIG_MODE_NONE;
};

// Opens the radio when it is not, then reads it; a failure closes it, so
// that the next read opens it again.
Lecture Lit(std::unique_ptr<Rig_Hamlib>& rig, const Config_Rig& c) {
    if (!rig) {
        rig = std::make_unique<Rig_Hamlib>(c);
        if (!rig->Ouvert()) {
            rig.reset();
            return {};
        }
    }
    Lecture l;
    if (rig->Lit_Frequence(l.hz) != RIG_OK) {
        rig.reset();
        return {};
    }
    l.presente = true;
    l.mode = rig->Lit_Mode();
    return l;
}

Resultat_Test Teste_Une_Fois(std::unique_ptr<Rig_Hamlib>& rig, const Config_Rig& c) {
    const auto lu = [](Rig_Hamlib& r) {
        Resultat_Test t;
        const int e = r.Lit_Frequence(t.hz);
        t.ok = e == RIG_OK;
        t.message = t.ok ? Texte_Frequence(t.hz) : QStringLiteral("Echec : ") + Texte_Erreur(e);
        return t;
    };
    if (rig && Meme_Radio(rig->Config(), c)) {
        const Resultat_Test t = lu(*rig);
        if (!t.ok)
            rig.reset();
        return t;
    }
    // A serial port serves one program at a time: the link lets go of it.
    if (rig && rig->Config().port == c.port)
        rig.reset();
    Rig_Hamlib essai(c);
    if (!essai.Ouvert())
        return {false, 0, QStringLiteral("Echec : ") + essai.Erreur()};
    return lu(essai);
}

QList<Modele_Rig> Liste_Modeles() {
    rig_load_all_backends();
    QList<Modele_Rig> l;
    rig_list_foreach(
        [](const rig_caps* c, rig_ptr_t donnees) {
            static_cast<QList<Modele_Rig>*>(donnees)->append({int(c->rig_model),
                                                              QString::fromUtf8(c->mfg_name),
                                                              QString::fromUtf8(c->model_name)});
            return 1;
        },
        &l);
    std::sort(l.begin(), l.end(), [](const Modele_Rig& a, const Modele_Rig& b) {
        const int f = QString::compare(a.fabricant, b.fabricant, Qt::CaseInsensitive);
        if (f != 0)
            return f < 0;
        const int n = QString::compare(a.nom, b.nom, Qt::CaseInsensitive);
        return n != 0 ? n < 0 : a.numero < b.numero;
    });
    return l;
}

struct Travail {
    bool test = false; // otherwise the list of models
    Config_Rig config;
};
} // namespace

struct Partage_Liaison {
    std::mutex m;
    std::condition_variable cv;
    Liaison_Rig* liaison = nullptr; // null once the link is destroyed
    bool arret = false;
    bool termine = false;
    std::optional<std::pair<Config_Rig, unsigned>> config;
    std::deque<Travail> travaux;
    int periode_ms = 1000;
    int reessai_ms = 5000;

    // With `m` held: runs `f` on the link's thread, unless the link is gone.
    template <class F> void Poste(F f) {
        if (liaison)
            QMetaObject::invokeMethod(
                liaison, [l = liaison, f = std::move(f)] { f(*l); }, Qt::QueuedConnection);
    }
};

Liaison_Rig::Liaison_Rig(QObject* parent, int periode_ms, int reessai_ms)
    : QObject(parent), partage_(std::make_shared<Partage_Liaison>()) {
    partage_->liaison = this;
    partage_->periode_ms = periode_ms;
    partage_->reessai_ms = reessai_ms;
    fil_ = std::thread(&Liaison_Rig::Boucle, partage_);
}

Liaison_Rig::~Liaison_Rig() {
    std::unique_lock l(partage_->m);
    partage_->liaison = nullptr;
    partage_->arret = true;
    partage_->cv.notify_all();
    const bool fini = partage_->cv.wait_for(l, 500ms, [this] { return partage_->termine; });
    l.unlock();
    if (fini)
        fil_.join();
    else
        fil_.detach(); // it holds its own share of the state and ends by itself
}

void Liaison_Rig::Configure(const Config_Rig& c) {
    config_ = c;
    ++generation_;
    {
        const std::lock_guard l(partage_->m);
        partage_->config = std::pair{c, generation_};
    }
    partage_->cv.notify_all();
    if (!c.actif)
        Change_Presence(Presence_Rig::Eteinte);
}

void Liaison_Rig::Periodes(int periode_ms, int reessai_ms) {
    {
        const std::lock_guard l(partage_->m);
        partage_->periode_ms = periode_ms;
        partage_->reessai_ms = reessai_ms;
    }
    partage_->cv.notify_all();
}

void Liaison_Rig::Teste(const Config_Rig& c) {
    {
        const std::lock_guard l(partage_->m);
        partage_->travaux.push_back({true, c});
    }
    partage_->cv.notify_all();
}

void Liaison_Rig::Demande_Modeles() {
    if (modeles_demandes_)
        return;
    modeles_demandes_ = true;
    {
        const std::lock_guard l(partage_->m);
        partage_->travaux.push_back({false, {}});
    }
    partage_->cv.notify_all();
}

void Liaison_Rig::Recoit_Lecture(unsigned generation, bool presente, std::int64_t hz,
                                 std::uint64_t mode) {
    // A read made with settings since replaced says nothing of the radio now.
    if (generation != generation_ || !config_.actif)
        return;
    Change_Presence(presente ? Presence_Rig::Presente : Presence_Rig::Absente);
    if (!presente)
        return;
    emit Frequence(hz);
    if (mode != RIG_MODE_NONE)
        emit Mode(mode);
}

void Liaison_Rig::Change_Presence(Presence_Rig p) {
    if (p == presence_)
        return;
    presence_ = p;
    emit Presence_Changee(p);
}

void Liaison_Rig::Boucle(std::shared_ptr<Partage_Liaison> p) {
    // A radio behind a socket that closes must not end the program by SIGPIPE.
    sigset_t signaux;
    sigemptyset(&signaux);
    sigaddset(&signaux, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &signaux, nullptr);
    static std::once_flag silence;
    std::call_once(silence, [] { rig_set_debug(RIG_DEBUG_NONE); });

    std::unique_ptr<Rig_Hamlib> rig;
    Config_Rig config;
    unsigned generation = 0;
    auto prochaine = Horloge_Mono::now();
    std::unique_lock l(p->m);
    while (!p->arret) {
        if (p->config) {
            const auto [c, g] = *p->config;
            p->config.reset();
            l.unlock();
            rig.reset();
            l.lock();
            config = c;
            generation = g;
            prochaine = Horloge_Mono::now();
            continue;
        }
        if (!p->travaux.empty()) {
            const Travail t = p->travaux.front();
            p->travaux.pop_front();
            l.unlock();
            if (t.test) {
                const Resultat_Test r = Teste_Une_Fois(rig, t.config);
                l.lock();
                p->Poste([r](Liaison_Rig& x) { emit x.Test_Termine(r); });
            } else {
                const QList<Modele_Rig> m = Liste_Modeles();
                l.lock();
                p->Poste([m](Liaison_Rig& x) {
                    x.modeles_ = m;
                    emit x.Modeles_Prets();
                });
            }
            continue;
        }
        if (config.actif && Horloge_Mono::now() >= prochaine) {
            l.unlock();
            const Lecture lu = Lit(rig, config);
            l.lock();
            p->Poste([generation, lu](Liaison_Rig& x) {
                x.Recoit_Lecture(generation, lu.presente, lu.hz, lu.mode);
            });
            prochaine = Horloge_Mono::now() +
                        std::chrono::milliseconds(lu.presente ? p->periode_ms : p->reessai_ms);
            continue;
        }
        const auto reveil = [&p] { return p->arret || p->config || !p->travaux.empty(); };
        if (config.actif)
            p->cv.wait_until(l, prochaine, reveil);
        else
            p->cv.wait(l, reveil);
    }
    l.unlock();
    rig.reset();
    l.lock();
    p->termine = true;
    p->cv.notify_all();
}
