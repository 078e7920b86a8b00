/*
 * Keeps the generator's rules on disk as Markdown that a person can edit and the program can
 * append to. Reading goes through FichierDeRegles::lire, which first writes the built-in template
 * when nothing exists at the path; writing goes through ecrire, which settles the line ends and
 * replaces the whole text. ajouter chains the two around avecLigneDansSection and gives up when
 * lire reports that its text did not come from the file. The free functions apply this to the
 * synth rules file through a descriptor built afresh by regles(), so no rule text is cached
 * between calls.
 */
#include "state/generators/RulesFile.h"
#include "state/generators/Regles.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlTextWriter.h"

namespace PlimTrap
{
namespace
{
// The template's literals hold UTF-8 bytes, and juce::String's plain char constructor expects
// ASCII, so accented text must pass through CharPointer_UTF8.
juce::String u8 (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); }

/** A rule line "- key : value", the comment (when any) starting in column 32. */
juce::String rule (const char* key, const char* value, const char* comment = "")
{
    auto line = "- " + u8 (key) + " : " + u8 (value);
    const auto c = u8 (comment);
    // "- pitch : 9 .. 18" is 17 characters and is padded to 32. The 57-character 808 "effets" line
    // is already past that, so its comment starts at 60: the length + 3 keeps at least three
    // spaces before it.
    if (c.isNotEmpty())
        line = line.paddedRight (' ', std::max (32, line.length() + 3)) + c;
    return line + "\n";
}

/** Lines of one profile's rules: (key, 808 value, 808 comment, Reese value, Reese comment). */
struct ProfileRule { const char* key; const char* v808; const char* c808; const char* vReese; const char* cReese; };

// Each row gives one line in the 808 section and one in the Reese section, in this order. Repeats
// inside a value matter: "1, 1, 3" holds 1 twice on purpose, and Regles::liste keeps both. Some
// literals are split after a hex escape because the escape would otherwise swallow a following
// letter from a to f, as in "\xc3\xa9" "e".
const ProfileRule profileRules[] = {
    { "pitch", "9 .. 18", "(demi-tons de la chute de pitch, ENV 1 -> TUNE ; att\xc3\xa9nu\xc3\xa9" "e le 23/09)", "12 .. 18", "" },
    { "chute", "0.030 .. 0.040", "(secondes ; jamais sous 30 ms, Ulvan a refus\xc3\xa9 les chutes rapides)", "0.030 .. 0.040", "" },
    { "decay", "1.6 .. 2.8", "(secondes ; Ulvan a refus\xc3\xa9 les courtes)", "1.6 .. 2.8", "" },
    { "sustain", "0.8 .. 1", "(sustain de l'ampli ; Ulvan : au max pour Reese et 808 \xe2\x80\x94 24/09)", "0.8 .. 1", "" },
    { "drive", "1.2 .. 3.0", "(saturation du ladder ; les propres, sous 0,6, ont \xc3\xa9t\xc3\xa9 refus\xc3\xa9" "es)", "2.5 .. 3.5", "" },
    { "filtre", "1000 .. 3500", "(Hz, passe-bas du ladder)", "100 .. 500", "(Hz : ferm\xc3\xa9, sombre)" },
    { "resonance", "0 .. 0.1", "(r\xc3\xa9sonance du filtre ; Ulvan : att\xc3\xa9nu\xc3\xa9" "e, voire supprim\xc3\xa9" "e \xe2\x80\x94 24/09)", "0 .. 0.1", "" },
    { "formes", "sinus, triangle, scie, carre", "", "carre, scie", "" },
    { "unisson", "1, 1, 3", "(voix ; toujours impair ; r\xc3\xa9p\xc3\xa9ter une valeur la rend plus fr\xc3\xa9quente)", "5, 7", "(voix, tr\xc3\xa8s d\xc3\xa9saccord\xc3\xa9" "es)" },
    { "ecart unisson", "6 .. 14", "(cents, \xc3\xa9" "cart total entre les voix extr\xc3\xaames)", "25 .. 38", "(cents)" },
    { "glide", "0 .. 150", "(ms ; sous 5 ms = pas de glide)", "150 .. 250", "(ms)" },
    { "octave triangle", "0 .. 0.25", "(niveau du triangle \xc3\xa0 l'octave, pour la pr\xc3\xa9sence)", "0 .. 0.1", "" },
    { "effets", "aucun, Distortion, BS Overdrive, BS RetroColor", "(Quick Dist refus\xc3\xa9 le 23/09)", "Distortion, aucun", "" },
    { "distortion drive", "9 .. 30", "(dB)", "20 .. 30", "(dB)" },
};

/** Reads a file's text; false when it exists but cannot be read. */
bool readText (const juce::File& file, juce::String& text)
{
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return false;
    text = in.readEntireStreamAsString();
    // The status is checked after the read as well: a failure halfway would leave a shortened
    // text, and ajouter would then write it back over the full file.
    return ! in.getStatus().failed();
}
} // namespace

juce::File dossier()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Ondavell").getChildFile ("PlimTrap");
}

juce::File rulesFile() { return dossier().getChildFile ("plim-trap-regles.md"); }

juce::String rulesTemplate()
{
    juce::String t;
    t << u8 ("# Plim Trap \xe2\x80\x94 ses r\xc3\xa8gles\n\n")
      << u8 ("> Ce fichier est partag\xc3\xa9 entre toi, le programme et Plim Trap (Claude Code) : chacun le lit et l'\xc3\xa9" "crit.\n")
      << u8 ("> Le d\xc3\xa9 du programme (\xc3\xa0 c\xc3\xb4t\xc3\xa9 du menu \xe2\x89\xa1) lit \xc2\xab R\xc3\xa8gles \xc2\xbb, puis \xc2\xab R\xc3\xa8gles 808 \xc2\xbb ou \xc2\xab R\xc3\xa8gles Reese \xc2\xbb selon le profil,\n")
      << u8 ("> et ajoute tes consignes dans \xc2\xab Consignes de Ulvan \xc2\xbb.\n")
      << u8 ("> Les \xc2\xab oui, apprends \xc2\xbb et GARDER vont dans \xc2\xab Sons aim\xc3\xa9s \xc2\xbb : un souvenir par son, marqu\xc3\xa9 [808] ou [Reese].\n")
      << u8 ("> Au tirage, les plages du profil s'\xc3\xa9largissent pour contenir leurs valeurs ; les r\xc3\xa8gles \xc3\xa9" "crites ne bougent jamais toutes seules.\n")
      << u8 ("> Plim Trap, dans Claude Code, lit les consignes, les traduit en r\xc3\xa8gles et les range sous \xc2\xab Consignes apprises \xc2\xbb.\n")
      << u8 ("> Syntaxe : \xc2\xab - cl\xc3\xa9 : valeur \xc2\xbb ; une plage \xc2\xab min .. max \xc2\xbb ; une liste \xc2\xab a, b, c \xc2\xbb ; ce qui suit \xc2\xab ( \xc2\xbb est un commentaire.\n\n");
    // The shared section uses the bare name that Regles::depuis reads first; the profile sections
    // below can override its keys.
    t << u8 ("## R\xc3\xa8gles\n\n(communes aux deux profils)\n\n")
      << rule ("variations", "10")
      << rule ("exploration", "0.6", "(0 = colle \xc3\xa0 la r\xc3\xa9" "f\xc3\xa9rence, 1 = explore toute la plage)")
      << rule ("accordage strict", "oui", "(d\xc3\xa9rive analogique et r\xc3\xa9glage fin \xc3\xa0 0 : la note reste juste)")
      << rule ("sons aimes", "0.5", "(chance qu'une variation parte d'un de tes sons aim\xc3\xa9s plut\xc3\xb4t que de la r\xc3\xa9" "f\xc3\xa9rence)")
      << "\n";
    for (const bool reese : { false, true })
    {
        // The suffix must stay equal to the profile name, since Regles::depuis looks for the
        // heading "Règles " + profile.
        t << u8 ("## R\xc3\xa8gles ") << (reese ? "Reese" : "808") << "\n\n";
        for (const auto& r : profileRules)
            t << rule (r.key, reese ? r.vReese : r.v808, reese ? r.cReese : r.c808);
        t << "\n";
    }
    // These sections start empty. Their spelling has to match the names used for lookup, such as
    // sectionSonsAimes(): a line added under another spelling would create a second section at the
    // end of the text.
    for (const char* name : { "Consignes de Ulvan", "Consignes apprises", "Sons aim\xc3\xa9s", "Ce que Plim Trap a vu" })
        t << "## " << u8 (name) << "\n\n";
    t << "## Journal\n";
    return t;
}

FichierDeRegles regles() { return { rulesFile(), rulesTemplate(), true }; }

juce::String FichierDeRegles::lire (bool* readable) const
{
    // Set to false up front so that both early returns below report failure without further code.
    if (readable != nullptr)
        *readable = false;
    // exists() is also true for a folder, so a folder of that name is not taken for a missing
    // file; the existsAsFile() test below then rejects it. A fresh template is read back from disk
    // like any other file, so the first call also returns text with the line ends that ecrire gave
    // it.
    if (! fichier.exists() && ! ecrire (modele))
        return {};
    juce::String text;
    if (! fichier.existsAsFile() || ! readText (fichier, text))
        return {};
    if (readable != nullptr)
        *readable = true;
    return text;
}

bool FichierDeRegles::ecrire (const juce::String& text, juce::String* error) const
{
    // Existing CR LF pairs are reduced to LF first; without that step "a\r\n" would become
    // "a\r\r\n". Text with mixed ends, such as a file read with CR LF plus a new line ending in
    // LF, thus comes out uniform.
    const auto out = crlf ? text.replace ("\r\n", "\n").replace ("\n", "\r\n") : text.replace ("\r", "");
    const auto folder = fichier.getParentDirectory();
    // createDirectory also succeeds when the folder is already there, and nothing is written if it
    // fails.
    if (! folder.createDirectory() || ! XmlLecture::writeFile (out.toStdString(), fichier))
    {
        if (error != nullptr)
            *error = juce::String (juce::CharPointer_UTF8 ("Impossible d'\xc3\xa9" "crire le fichier de r\xc3\xa8gles ")) + fichier.getFullPathName();
        return false;
    }
    return true;
}

bool FichierDeRegles::ajouter (const juce::String& name, const juce::String& line, juce::String* error) const
{
    bool readable = false;
    const auto text = lire (&readable);
    // The flag is tested rather than the text, because an existing empty file is valid and may be
    // appended to.
    if (! readable)
    {
        // After a failed lire, a file that exists could not be read, while one still missing could
        // not be created from the template; the message tells these apart.
        if (error != nullptr)
            *error = fichier.exists() ? juce::String (juce::CharPointer_UTF8 ("Le fichier de r\xc3\xa8gles ")) + fichier.getFullPathName()
                                            + juce::String (juce::CharPointer_UTF8 (" est illisible : il n'a pas \xc3\xa9t\xc3\xa9 modifi\xc3\xa9."))
                                      : juce::String (juce::CharPointer_UTF8 ("Impossible d'\xc3\xa9" "crire le fichier de r\xc3\xa8gles ")) + fichier.getFullPathName();
        return false;
    }
    // The line goes into the text just read, so edits saved by hand before this call are kept.
    return ecrire (avecLigneDansSection (text, name, line), error);
}

// The readable flag is dropped here, so an empty result does not tell an empty file from an
// unreadable one. Code that writes the text back needs lire with its flag, as noterSonAime does.
juce::String lireFichier() { return regles().lire(); }

bool ajouterDansSection (const juce::String& name, const juce::String& line, juce::String* error)
{
    return regles().ajouter (name, line, error);
}
} // namespace PlimTrap
