#include "liaison_rig.h"

#include "correspondance_rig.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <hamlib/rig.h>
#include <mutex>
#include <netdb.h>
#include <optional>
#include <poll.h>
#include <pthread.h>
#include <QFile>
#include <QFileInfo>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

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

QString Hote_Inconnu() {
    return QString::fromUtf8("hôte inconnu");
}
QString Rien_N_Ecoute() {
    return QString::fromUtf8("rien n'écoute sur ce port (rigctld est-il lancé ?)");
}
QString Ne_Repond_Pas() {
    return Texte_Erreur(RIG_ETIMEOUT);
}
QString Serie_Introuvable(const QString& port) {
    return QString::fromUtf8("port série introuvable : %1 (câble débranché ?)").arg(port);
}
QString Serie_Occupe() {
    return QString::fromUtf8("port série occupé");
}

constexpr int Attente_Max_ms = 2000;
constexpr int Reprises_Max = 1;

bool Meme_Radio(const Config_Rig& a, const Config_Rig& b) {
    return a.modele == b.modele && a.port == b.port && a.vitesse == b.vitesse;
}

// What a TCP connection to the radio's address gives, tried before Hamlib
// is: Hamlib reports an unknown host as a refused setting and a closed port
// as an I/O error, and waits minutes on a host that does not answer.
enum class Accueil { Ouvert, Hote_Inconnu, Refuse, Injoignable, Indetermine };

Accueil Sonde_Reseau(const QString& adresse, bool port_par_defaut_connu) {
    // "hôte:port", "[v6]:port", or a host alone on Hamlib's default port.
    const QByteArray a = adresse.trimmed().toLocal8Bit();
    QByteArray hote = a;
    QByteArray port;
    if (a.startsWith('[')) {
        const qsizetype f = a.indexOf(']');
        if (f < 0)
            return Accueil::Indetermine;
        hote = a.mid(1, f - 1);
        if (a.mid(f + 1).startsWith(':'))
            port = a.mid(f + 2);
    } else if (a.count(':') == 1) {
        const qsizetype i = a.indexOf(':');
        hote = a.left(i);
        port = a.mid(i + 1);
    }
    if (port.isEmpty()) {
        if (!port_par_defaut_connu)
            return Accueil::Indetermine;
        port = "4532";
    }
    bool nombre = false;
    port.toUShort(&nombre);
    if (!nombre || hote.isEmpty())
        return Accueil::Indetermine; // Hamlib says what it makes of it
    addrinfo indices{};
    indices.ai_socktype = SOCK_STREAM;
    indices.ai_flags = AI_NUMERICSERV;
    addrinfo* liste = nullptr;
    if (::getaddrinfo(hote.constData(), port.constData(), &indices, &liste) != 0)
        return Accueil::Hote_Inconnu;
    Accueil r = Accueil::Injoignable;
    for (const addrinfo* i = liste; i && r != Accueil::Ouvert; i = i->ai_next) {
        const int s =
            ::socket(i->ai_family, i->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, i->ai_protocol);
        if (s < 0)
            continue;
        int e = ::connect(s, i->ai_addr, i->ai_addrlen) == 0 ? 0 : errno;
        if (e == EINPROGRESS) {
            pollfd p{s, POLLOUT, 0};
            socklen_t n = sizeof e;
            if (::poll(&p, 1, Attente_Max_ms) != 1 ||
                ::getsockopt(s, SOL_SOCKET, SO_ERROR, &e, &n) != 0)
                e = ETIMEDOUT;
        }
        ::close(s);
        if (e == 0)
            r = Accueil::Ouvert;
        else if (e == ECONNREFUSED)
            r = Accueil::Refuse;
    }
    ::freeaddrinfo(liste);
    return r;
}

// Why the radio cannot be reached at its address; nothing when it can, or
// when the probe cannot tell.
std::optional<QString> Raison_Accueil(Accueil a) {
    switch (a) {
    case Accueil::Hote_Inconnu:
        return Hote_Inconnu();
    case Accueil::Refuse:
        return Rien_N_Ecoute();
    case Accueil::Injoignable:
        return QString::fromUtf8("hôte injoignable");
    case Accueil::Ouvert:
    case Accueil::Indetermine:
        break;
    }
    return std::nullopt;
}

// Another program of this machine has the device open (our own process,
// whose link may hold it, aside).
bool Tenu_Par_Un_Autre(const QString& chemin) {
    namespace fs = std::filesystem;
    const std::string cible =
        QFile::encodeName(QFileInfo(chemin).canonicalFilePath()).toStdString();
    if (cible.empty())
        return false;
    const std::string soi = std::to_string(::getpid());
    std::error_code e;
    for (fs::directory_iterator p("/proc", e), fin; !e && p != fin; p.increment(e)) {
        const std::string pid = p->path().filename();
        if (pid == soi || pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code e2;
        for (fs::directory_iterator d(p->path() / "fd", e2); !e2 && d != fin; d.increment(e2)) {
            std::error_code e3;
            if (fs::read_symlink(d->path(), e3) == cible)
                return true;
        }
    }
    return false;
}

// Why a serial radio failed, when the port itself is the cause.
QString Raison_Serie(const QString& chemin, int code) {
    if (std::abs(code) == RIG_EIO) {
        // Hamlib could not open it: the system says why.
        const int fd = ::open(QFile::encodeName(chemin).constData(),
                              O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            switch (errno) {
            case ENOENT:
            case ENODEV:
            case ENXIO:
                return Serie_Introuvable(chemin);
            case EBUSY:
                return Serie_Occupe();
            case EACCES:
            case EPERM:
                return QString::fromUtf8("accès au port série refusé (groupe dialout ?)");
            default:
                return Texte_Erreur(code);
            }
        }
        const bool terminal = ::isatty(fd);
        ::close(fd);
        if (terminal && Tenu_Par_Un_Autre(chemin))
            return Serie_Occupe();
    } else if (std::abs(code) == RIG_ETIMEOUT && Tenu_Par_Un_Autre(chemin)) {
        // Two programs on one port take each other's answers.
        return Serie_Occupe();
    }
    return Texte_Erreur(code);
}

// One opened Hamlib rig; closed and freed with the object.
class Rig_Hamlib {
public:
    explicit Rig_Hamlib(const Config_Rig& c) : config_(c) {
        rig_ = rig_init(c.modele);
        if (!rig_) {
            raison_ = QString::fromUtf8("modèle inconnu de Hamlib");
            return;
        }
        type_ = rig_->caps->port_type;
        // Hamlib tries a missing device for two seconds before it says so.
        if (type_ != RIG_PORT_NONE && c.port.startsWith(QLatin1Char('/')) &&
            !QFileInfo::exists(c.port)) {
            raison_ = Serie_Introuvable(c.port);
            return;
        }
        if (type_ == RIG_PORT_NETWORK)
            if (const auto r = Raison_Accueil(Sonde())) {
                raison_ = *r;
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
        if (type_ == RIG_PORT_SERIAL)
            rig_set_conf(rig_, rig_token_lookup(rig_, "serial_speed"),
                         QByteArray::number(c.vitesse).constData());
        // Every poll must ask the radio, not a copy of an earlier answer.
        rig_set_cache_timeout_ms(rig_, HAMLIB_CACHE_ALL, 0);
        int e = rig_open(rig_);
        if (e == -RIG_EIO && type_ == RIG_PORT_NETWORK) {
            // rigctld, seen listening a moment ago, sometimes drops a client
            // that comes just as another leaves: once more, after a pause.
            std::this_thread::sleep_for(100ms);
            e = rig_open(rig_);
        }
        ouvert_ = e == RIG_OK;
        if (!ouvert_)
            raison_ = Raison(e);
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
    // Why it could not be opened.
    const QString& Erreur() const { return raison_; }

    // Why Hamlib answered `code`, the port looked at where that tells more.
    QString Raison(int code) const {
        if (type_ == RIG_PORT_NETWORK) {
            const Accueil a = Sonde();
            if (const auto r = Raison_Accueil(a))
                return *r;
            // Connected: what fails is behind the socket.
            if (a == Accueil::Ouvert && std::abs(code) == RIG_EIO)
                return Ne_Repond_Pas();
        }
        if (type_ == RIG_PORT_SERIAL && config_.port.startsWith(QLatin1Char('/')))
            return Raison_Serie(config_.port, code);
        return Texte_Erreur(code);
    }

    int Lit_Frequence(std::int64_t& hz) {
        freq_t f = 0;
        const int e = rig_get_freq(rig_, RIG_VFO_CURR, &f);
        if (e == RIG_OK)
            hz = std::llround(f);
        return e;
    }
    int Accorde(std::int64_t hz) { return rig_set_freq(rig_, RIG_VFO_CURR, freq_t(hz)); }
    std::uint64_t Lit_Mode() {
        rmode_t m = RIG_MODE_NONE;
        pbwidth_t largeur = 0;
        return rig_get_mode(rig_, RIG_VFO_CURR, &m, &largeur) == RIG_OK ? m : RIG_MODE_NONE;
    }
    // The radio's own filter stays when it is already in that mode.
    int Change_Mode(std::uint64_t mode) {
        if (Meme_Mode(Lit_Mode(), mode))
            return RIG_OK;
        return rig_set_mode(rig_, RIG_VFO_CURR, rmode_t(mode), RIG_PASSBAND_NORMAL);
    }

private:
    Accueil Sonde() const {
        return Sonde_Reseau(config_.port, config_.modele == RIG_MODEL_NETRIGCTL);
    }

    Config_Rig config_;
    RIG* rig_ = nullptr;
    rig_port_e type_ = RIG_PORT_NONE;
    bool ouvert_ = false;
    QString raison_;
};

struct Lecture {
    bool presente = false;
    std::int64_t hz = 0;
    std::uint64_t mode = RIG_MODE_NONE;
    QString raison; // when absent
};

bool Ouvre(std::unique_ptr<Rig_Hamlib>& rig, const Config_Rig& c, QString* raison = nullptr) {
    if (!rig) {
        rig = std::make_unique<Rig_Hamlib>(c);
        if (!rig->Ouvert()) {
            if (raison)
                *raison = rig->Erreur();
            rig.reset();
        }
    }
    return rig != nullptr;
}

// Opens the radio when it is not, then reads it; a failure closes it, so
// that the next read opens it again.
Lecture Lit(std::unique_ptr<Rig_Hamlib>& rig, const Config_Rig& c) {
    Lecture l;
    if (!Ouvre(rig, c, &l.raison))
        return l;
    if (const int e = rig->Lit_Frequence(l.hz); e != RIG_OK) {
        l.raison = rig->Raison(e);
        rig.reset();
        return l;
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
        t.message = t.ok ? Texte_Frequence(t.hz) : QStringLiteral("Echec : ") + r.Raison(e);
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

struct Accord {
    std::int64_t hz = 0;
    std::uint64_t mode = RIG_MODE_NONE; // left as it is
    unsigned numero = 0;
};

// Errors that say the radio refused a setting, not that it is gone.
bool Refus(int code) {
    switch (std::abs(code)) {
    case RIG_EINVAL:
    case RIG_ENAVAIL:
    case RIG_ENIMPL:
    case RIG_ERJCTED:
        return true;
    default:
        return false;
    }
}

} // namespace

// One link as the Hamlib thread sees it. Everything but the last block is
// guarded by the thread's mutex.
struct Partage_Liaison {
    Liaison_Rig* liaison = nullptr; // null once the link is destroyed
    bool arret = false;
    bool termine = false; // its radio closed, and forgotten by the thread
    std::optional<std::pair<Config_Rig, unsigned>> config;
    std::deque<Travail> travaux;
    // The last tuning asked for and not yet made (only the last counts),
    // and the number of the last one taken.
    std::optional<Accord> accord;
    unsigned accord_pris = 0;
    int periode_ms = 1000;
    int reessai_ms = 5000;

    // The Hamlib thread's own.
    std::unique_ptr<Rig_Hamlib> rig;
    Config_Rig en_cours;
    unsigned generation = 0;
    Horloge_Mono::time_point prochaine = Horloge_Mono::now();

    // With the mutex held: these run on the link's thread, unless it is gone.
    template <class F> void Poste(F f) {
        if (liaison)
            QMetaObject::invokeMethod(
                liaison, [l = liaison, f = std::move(f)] { f(*l); }, Qt::QueuedConnection);
    }
    void Envoie_Lecture(const Lecture& lu) {
        Poste([g = generation, a = accord_pris, lu](Liaison_Rig& x) {
            x.Recoit_Lecture(g, a, lu.presente, lu.hz, lu.mode, lu.raison);
        });
    }
    void Envoie_Test(const Resultat_Test& r) {
        Poste([r](Liaison_Rig& x) { emit x.Test_Termine(r); });
    }
    void Envoie_Modeles(const QList<Modele_Rig>& m) {
        Poste([m](Liaison_Rig& x) {
            x.modeles_ = m;
            emit x.Modeles_Prets();
        });
    }
};

namespace {

// The one thread that calls Hamlib, for every link of the process, one call
// at a time: Hamlib keeps state of its own (the C locale it sets and puts
// back around each opening, among others) that two threads would corrupt.
// Made at first use and never destroyed, so that a call hung on a radio
// never touches freed memory, even while the program ends.
class Fil_Hamlib {
public:
    static Fil_Hamlib& Unique() {
        static Fil_Hamlib* const f = new Fil_Hamlib;
        return *f;
    }

    std::mutex m;
    std::condition_variable cv;

    // With `m` held.
    void Ajoute(std::shared_ptr<Partage_Liaison> p) { liaisons_.push_back(std::move(p)); }

private:
    Fil_Hamlib() {
        // Hamlib puts the numeric locale to "C" around its work, then back to
        // the name it read before, which setting "C" has just freed: with the
        // locale already "C", nothing is freed. Qt formats and reads numbers
        // by its own rules, not the C library's.
        std::setlocale(LC_NUMERIC, "C");
        fil_ = std::thread([this] { Boucle(); });
    }
    void Boucle();
    bool Etape(Partage_Liaison& p, std::unique_lock<std::mutex>& l);

    std::vector<std::shared_ptr<Partage_Liaison>> liaisons_;
    std::thread fil_;
};

void Fil_Hamlib::Boucle() {
    // A radio behind a socket that closes must not end the program by SIGPIPE.
    sigset_t signaux;
    sigemptyset(&signaux);
    sigaddset(&signaux, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &signaux, nullptr);
    rig_set_debug(RIG_DEBUG_NONE);

    std::unique_lock l(m);
    std::size_t suivante = 0; // links take turns
    for (;;) {
        bool fait = false;
        for (std::size_t i = 0; i < liaisons_.size() && !fait; ++i) {
            const std::size_t k = (suivante + i) % liaisons_.size();
            const std::shared_ptr<Partage_Liaison> p = liaisons_[k]; // kept through the step
            if (Etape(*p, l)) {
                fait = true;
                suivante = k + 1;
            }
        }
        if (fait)
            continue;
        std::optional<Horloge_Mono::time_point> reveil;
        for (const auto& p : liaisons_)
            if (p->en_cours.actif && (!reveil || p->prochaine < *reveil))
                reveil = p->prochaine;
        if (reveil)
            cv.wait_until(l, *reveil);
        else
            cv.wait(l);
    }
}

// Does the first thing `p` has waiting, the mutex let go around Hamlib;
// false when it has nothing to do now.
bool Fil_Hamlib::Etape(Partage_Liaison& p, std::unique_lock<std::mutex>& l) {
    if (p.arret) {
        l.unlock();
        p.rig.reset();
        l.lock();
        p.termine = true;
        std::erase_if(liaisons_, [&p](const auto& x) { return x.get() == &p; });
        cv.notify_all();
        return true;
    }
    if (p.config) {
        const auto [c, g] = *p.config;
        p.config.reset();
        l.unlock();
        p.rig.reset();
        l.lock();
        p.en_cours = c;
        p.generation = g;
        p.prochaine = Horloge_Mono::now();
        return true;
    }
    if (p.accord) {
        const Accord a = *p.accord;
        p.accord.reset();
        p.accord_pris = a.numero;
        if (!p.en_cours.actif)
            return true;
        l.unlock();
        if (Ouvre(p.rig, p.en_cours)) {
            const int e = p.rig->Accorde(a.hz);
            if (e != RIG_OK)
                p.rig.reset();
            else if (a.mode != RIG_MODE_NONE) {
                const int em = p.rig->Change_Mode(a.mode);
                if (em != RIG_OK && !Refus(em))
                    p.rig.reset();
            }
        }
        l.lock();
        p.prochaine = Horloge_Mono::now();
        return true;
    }
    if (!p.travaux.empty()) {
        const Travail t = p.travaux.front();
        p.travaux.pop_front();
        l.unlock();
        if (t.test) {
            const Resultat_Test r = Teste_Une_Fois(p.rig, t.config);
            l.lock();
            p.Envoie_Test(r);
        } else {
            const QList<Modele_Rig> liste = Liste_Modeles();
            l.lock();
            p.Envoie_Modeles(liste);
        }
        return true;
    }
    if (p.en_cours.actif && Horloge_Mono::now() >= p.prochaine) {
        l.unlock();
        const Lecture lu = Lit(p.rig, p.en_cours);
        l.lock();
        p.Envoie_Lecture(lu);
        p.prochaine = Horloge_Mono::now() +
                      std::chrono::milliseconds(lu.presente ? p.periode_ms : p.reessai_ms);
        return true;
    }
    return false;
}
} // namespace

Liaison_Rig::Liaison_Rig(QObject* parent, int periode_ms, int reessai_ms)
    : QObject(parent), partage_(std::make_shared<Partage_Liaison>()) {
    partage_->liaison = this;
    partage_->periode_ms = periode_ms;
    partage_->reessai_ms = reessai_ms;
    Fil_Hamlib& f = Fil_Hamlib::Unique();
    const std::lock_guard l(f.m);
    f.Ajoute(partage_);
}

Liaison_Rig::~Liaison_Rig() {
    Fil_Hamlib& f = Fil_Hamlib::Unique();
    std::unique_lock l(f.m);
    partage_->liaison = nullptr;
    partage_->arret = true;
    f.cv.notify_all();
    f.cv.wait_for(l, 500ms, [this] { return partage_->termine; });
}

namespace {
// Runs `f` on the link's share with the Hamlib thread's mutex held, then
// wakes the thread.
template <class F> void Change_Partage(Partage_Liaison& p, F f) {
    Fil_Hamlib& fil = Fil_Hamlib::Unique();
    {
        const std::lock_guard l(fil.m);
        f(p);
    }
    fil.cv.notify_all();
}
} // namespace

void Liaison_Rig::Configure(const Config_Rig& c) {
    config_ = c;
    ++generation_;
    Change_Partage(*partage_, [&](Partage_Liaison& p) { p.config = std::pair{c, generation_}; });
    if (!c.actif)
        Change_Presence(Presence_Rig::Eteinte);
}

void Liaison_Rig::Periodes(int periode_ms, int reessai_ms) {
    Change_Partage(*partage_, [&](Partage_Liaison& p) {
        p.periode_ms = periode_ms;
        p.reessai_ms = reessai_ms;
    });
}

bool Liaison_Rig::Accorde(double hz, const QString& mode) {
    if (!config_.actif || !(hz > 0 && hz < 1e13))
        return false;
    const std::int64_t f = std::llround(hz);
    const std::uint64_t m = config_.change_mode ? Mode_Hamlib(mode, f) : RIG_MODE_NONE;
    ++accord_;
    Change_Partage(*partage_, [&](Partage_Liaison& p) { p.accord = Accord{f, m, accord_}; });
    return true;
}

void Liaison_Rig::Teste(const Config_Rig& c) {
    Change_Partage(*partage_, [&](Partage_Liaison& p) { p.travaux.push_back({true, c}); });
}

void Liaison_Rig::Demande_Modeles() {
    if (modeles_demandes_)
        return;
    modeles_demandes_ = true;
    Change_Partage(*partage_, [](Partage_Liaison& p) { p.travaux.push_back({false, {}}); });
}

void Liaison_Rig::Recoit_Lecture(unsigned generation, unsigned accord, bool presente,
                                 std::int64_t hz, std::uint64_t mode, const QString& raison) {
    // A read made with settings since replaced, or before the radio was
    // tuned, says nothing of the radio now.
    if (generation != generation_ || accord != accord_ || !config_.actif)
        return;
    Change_Presence(presente ? Presence_Rig::Presente : Presence_Rig::Absente, raison);
    if (!presente)
        return;
    emit Frequence(hz);
    if (mode != RIG_MODE_NONE)
        emit Mode(mode);
}

void Liaison_Rig::Change_Presence(Presence_Rig p, const QString& raison) {
    const QString r = p == Presence_Rig::Absente ? raison : QString();
    if (r != raison_) {
        raison_ = r;
        emit Raison_Changee(r);
    }
    if (p == presence_)
        return;
    presence_ = p;
    emit Presence_Changee(p);
}
