<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>kf::ExportSummary</name>
    <message>
        <source>, a keyframe</source>
        <translation>, ein Schlüsselbild</translation>
    </message>
    <message>
        <source>, all keyframes</source>
        <translation>, alle Schlüsselbilder</translation>
    </message>
    <message numerus="yes">
        <source>Stopped — wrote %1 of %n %2, %3 failed (%4)</source>
        <extracomment>%1 of %n written; %2 is the image format; %3 failed; %4 is why it stopped.</extracomment>
        <translation>
            <numerusform>Angehalten — %1 von %n %2 geschrieben, %3 fehlgeschlagen (%4)</numerusform>
            <numerusform>Angehalten — %1 von %n %2 geschrieben, %3 fehlgeschlagen (%4)</numerusform>
        </translation>
    </message>
    <message>
        <source>No frames written — stopped (%1)</source>
        <translation>Keine Frames geschrieben — angehalten (%1)</translation>
    </message>
    <message numerus="yes">
        <source>Done — wrote %n %1</source>
        <translation>
            <numerusform>Fertig — %n %1 geschrieben</numerusform>
            <numerusform>Fertig — %n %1 geschrieben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Done — wrote %1 of %n %2, %3 failed</source>
        <extracomment>%1 of %n written; %2 is the image format; %3 failed.</extracomment>
        <translation>
            <numerusform>Fertig — %1 von %n %2 geschrieben, %3 fehlgeschlagen</numerusform>
            <numerusform>Fertig — %1 von %n %2 geschrieben, %3 fehlgeschlagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No frames written — all %n failed</source>
        <translation>
            <numerusform>Keine Frames geschrieben — %n fehlgeschlagen</numerusform>
            <numerusform>Keine Frames geschrieben — alle %n fehlgeschlagen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1s</source>
        <extracomment>More than one image of the format %1: &quot;PNGs&quot;.</extracomment>
        <translation>%1s</translation>
    </message>
    <message>
        <source>%1 — nothing written</source>
        <extracomment>%1 is &quot;Cancelled&quot; or what else stopped the export.</extracomment>
        <translation>%1 — nichts geschrieben</translation>
    </message>
    <message numerus="yes">
        <source>%1 — wrote %2 of %n %3</source>
        <extracomment>%1 is &quot;Cancelled&quot; or what else stopped the export; %2 is the image format.</extracomment>
        <translation>
            <numerusform>%1 — %2 von %n %3 geschrieben</numerusform>
            <numerusform>%1 — %2 von %n %3 geschrieben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 — wrote %n %2</source>
        <translation>
            <numerusform>%1 — %n %2 geschrieben</numerusform>
            <numerusform>%1 — %n %2 geschrieben</numerusform>
        </translation>
    </message>
    <message>
        <source>, %1 written before</source>
        <translation>, %1 bereits zuvor geschrieben</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Fehlgeschlagen: %1</translation>
    </message>
    <message numerus="yes">
        <source>, %n repeated frame left out</source>
        <translation>
            <numerusform>, %n wiederholter Frame ausgelassen</numerusform>
            <numerusform>, %n wiederholte Frames ausgelassen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n repeated frames left out</source>
        <translation>
            <numerusform>, %n wiederholter Frame ausgelassen</numerusform>
            <numerusform>, %n wiederholte Frames ausgelassen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n of them keyframe</source>
        <translation>
            <numerusform>, davon %n Schlüsselbild</numerusform>
            <numerusform>, davon %n Schlüsselbilder</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n of them keyframes</source>
        <translation>
            <numerusform>, davon %n Schlüsselbild</numerusform>
            <numerusform>, davon %n Schlüsselbilder</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, skipped %n near-duplicate</source>
        <translation>
            <numerusform>, %n Beinahe-Duplikat übersprungen</numerusform>
            <numerusform>, %n Beinahe-Duplikate übersprungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, skipped %n near-duplicates</source>
        <translation>
            <numerusform>, %n Beinahe-Duplikat übersprungen</numerusform>
            <numerusform>, %n Beinahe-Duplikate übersprungen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kf::cli</name>
    <message>
        <source>kestrel-frames: unknown option %1 (see kestrel-frames --help)</source>
        <translation>kestrel-frames: unbekannte Option %1 (siehe kestrel-frames --help)</translation>
    </message>
    <message>
        <source>write still images from videos</source>
        <translation>Standbilder aus Videos schreiben</translation>
    </message>
    <message>
        <source>print what a video holds: duration, size, rate, coding</source>
        <translation>ausgeben, was ein Video enthält: Dauer, Größe, Bildrate, Codierung</translation>
    </message>
    <message>
        <source>print when each shot of a video starts</source>
        <translation>ausgeben, wann jede Einstellung eines Videos beginnt</translation>
    </message>
    <message>
        <source>write a contact sheet of each video</source>
        <translation>einen Kontaktabzug jedes Videos schreiben</translation>
    </message>
    <message>
        <source>print the version, build and libraries</source>
        <translation>Version, Build und Bibliotheken ausgeben</translation>
    </message>
    <message>
        <source>Usage:
  kestrel-frames [VIDEO]  open the window (with VIDEO loaded)
</source>
        <extracomment>The start of --help; the program&apos;s name and VIDEO stay as they are.</extracomment>
        <translation>Aufruf:
  kestrel-frames [VIDEO]  das Fenster öffnen (mit VIDEO geladen)
</translation>
    </message>
    <message>
        <source>Commands:
</source>
        <translation>Befehle:
</translation>
    </message>
    <message>
        <source>
kestrel-frames COMMAND --help shows a command&apos;s options.

</source>
        <translation>
kestrel-frames BEFEHL --help zeigt die Optionen eines Befehls.

</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <extracomment>A list of the command names: %1 is &quot;export, probe, scenes, sheet&quot;, %2 is &quot;version&quot;.</extracomment>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>Usage: kestrel-frames %1 %2
  %3</source>
        <translation>Aufruf: kestrel-frames %1 %2
  %3</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n %2 into %3 (a new folder)</source>
        <extracomment>%1 is the video, %2 the image format, %3 the folder.</extracomment>
        <translation>
            <numerusform>%1: %n %2 nach %3 (ein neuer Ordner)</numerusform>
            <numerusform>%1: %n %2 nach %3 (ein neuer Ordner)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n %2 into %3</source>
        <translation>
            <numerusform>%1: %n %2 nach %3</numerusform>
            <numerusform>%1: %n %2 nach %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Dry run — %n %1 planned, nothing written</source>
        <translation>
            <numerusform>Probelauf — %n %1 geplant, nichts geschrieben</numerusform>
            <numerusform>Probelauf — %n %1 geplant, nichts geschrieben</numerusform>
        </translation>
    </message>
    <message>
        <source>--depth takes 8 or 16, not “%1”.</source>
        <translation>--depth erwartet 8 oder 16, nicht „%1“.</translation>
    </message>
    <message>
        <source>--depth 16 is for %1 only: %2 files are always 8-bit.</source>
        <translation>--depth 16 gilt nur für %1: %2-Dateien haben immer 8 Bit.</translation>
    </message>
    <message>
        <source>Unknown overlay position “%1”: use top-left, top-right, bottom-left or bottom-right.</source>
        <translation>Unbekannte Position „%1“ für die eingeblendete Zeit: Verwenden Sie top-left, top-right, bottom-left oder bottom-right.</translation>
    </message>
    <message>
        <source>--%1 takes a time: seconds (12.5) or [[HH:]MM:]SS[.mmm], not “%2”.</source>
        <translation>--%1 erwartet eine Zeit: Sekunden (12.5) oder [[HH:]MM:]SS[.mmm], nicht „%2“.</translation>
    </message>
    <message>
        <source>--to-time must not come before --from-time.</source>
        <translation>--to-time darf nicht vor --from-time liegen.</translation>
    </message>
    <message>
        <source>Choose one of --every, --every-frames, --at and --scenes.</source>
        <translation>Wählen Sie eine der Optionen --every, --every-frames, --at und --scenes.</translation>
    </message>
    <message>
        <source>--from-time and --to-time go with --every or --every-frames: --scenes takes one still from every shot.</source>
        <translation>--from-time und --to-time gehören zu --every oder --every-frames: --scenes nimmt ein Standbild aus jeder Einstellung.</translation>
    </message>
    <message>
        <source>--min-shot goes with --scenes.</source>
        <translation>--min-shot gehört zu --scenes.</translation>
    </message>
    <message>
        <source>--from-time and --to-time go with --every or --every-frames: --at names its times itself.</source>
        <translation>--from-time und --to-time gehören zu --every oder --every-frames: --at nennt seine Zeiten selbst.</translation>
    </message>
    <message>
        <source>“%1” is not a time: use seconds (12.5) or [[HH:]MM:]SS[.mmm].</source>
        <translation>„%1“ ist keine Zeit: Verwenden Sie Sekunden (12.5) oder [[HH:]MM:]SS[.mmm].</translation>
    </message>
    <message>
        <source>--at needs at least one time.</source>
        <translation>--at braucht mindestens eine Zeit.</translation>
    </message>
    <message>
        <source>--sharpest goes with --every, --every-frames or --scenes: --at takes the frames at exactly the times given.</source>
        <translation>--sharpest gehört zu --every, --every-frames oder --scenes: --at nimmt die Frames genau zu den angegebenen Zeiten.</translation>
    </message>
    <message>
        <source>--keyframes goes with --every or --every-frames: it takes the keyframe within half the interval of each planned time.</source>
        <translation>--keyframes gehört zu --every oder --every-frames: Es nimmt das Schlüsselbild innerhalb des halben Intervalls um jede geplante Zeit.</translation>
    </message>
    <message>
        <source>--keyframes and --sharpest choose frames in different ways: use one of them.</source>
        <translation>--keyframes und --sharpest wählen Frames auf verschiedene Weise: Verwenden Sie nur eine davon.</translation>
    </message>
    <message>
        <source>Output folder (required; must exist and be writable). {name} in it gives each video its own folder, created when missing.</source>
        <translation>Zielordner (erforderlich; muss existieren und beschreibbar sein). {name} darin gibt jedem Video einen eigenen Ordner, der bei Bedarf angelegt wird.</translation>
    </message>
    <message>
        <source>One frame every SECONDS (the default mode, %1).</source>
        <translation>Ein Frame alle SECONDS Sekunden (der Standardmodus, %1).</translation>
    </message>
    <message>
        <source>One frame every N source frames.</source>
        <translation>Ein Frame alle N Frames der Quelle.</translation>
    </message>
    <message>
        <source>Exactly these times; TIME is seconds (12.5) or [[HH:]MM:]SS[.mmm].</source>
        <translation>Genau diese Zeiten; TIME ist in Sekunden (12.5) oder [[HH:]MM:]SS[.mmm].</translation>
    </message>
    <message>
        <source>One still per shot: the sharpest frame of each shot&apos;s first second. Finding the shots reads every frame. SENSITIVITY 0 to 1, default %1 (higher finds more cuts).</source>
        <translation>Ein Standbild je Einstellung: der schärfste Frame der ersten Sekunde jeder Einstellung. Zum Finden der Einstellungen wird jeder Frame gelesen. SENSITIVITY 0 bis 1, Standard %1 (höher findet mehr Schnitte).</translation>
    </message>
    <message>
        <source>With --scenes: no shot is shorter, default %1.</source>
        <translation>Mit --scenes: keine Einstellung ist kürzer, Standard %1.</translation>
    </message>
    <message>
        <source>Take the sharpest frame within WINDOW seconds of each planned time (default %1, at most half the interval).</source>
        <translation>Den schärfsten Frame innerhalb von WINDOW Sekunden um jede geplante Zeit nehmen (Standard %1, höchstens das halbe Intervall).</translation>
    </message>
    <message>
        <source>Skip a still nearly the same as the last one written: DISTANCE 0 to 64, default %1 (higher skips more).</source>
        <translation>Ein Standbild überspringen, das dem zuletzt geschriebenen fast gleicht: DISTANCE 0 bis 64, Standard %1 (höher überspringt mehr).</translation>
    </message>
    <message>
        <source>Start --every and --every-frames at TIME instead of the start.</source>
        <translation>--every und --every-frames bei TIME statt am Anfang beginnen.</translation>
    </message>
    <message>
        <source>End --every and --every-frames at TIME instead of the end.</source>
        <translation>--every und --every-frames bei TIME statt am Ende beenden.</translation>
    </message>
    <message>
        <source>png (default), jpg, heic or webp (any letter case).</source>
        <translation>png (Standard), jpg, heic oder webp (Groß- oder Kleinschreibung).</translation>
    </message>
    <message>
        <source>0 to 1, default %1.</source>
        <translation>0 bis 1, Standard %1.</translation>
    </message>
    <message>
        <source>Bits per sample of PNG files: 8 (default) or 16, which keeps the precision of 10- and 12-bit video.</source>
        <translation>Bits je Abtastwert in PNG-Dateien: 8 (Standard) oder 16, das die Genauigkeit von 10- und 12-Bit-Video erhält.</translation>
    </message>
    <message>
        <source>Lossless WebP.</source>
        <translation>Verlustfreies WebP.</translation>
    </message>
    <message>
        <source>0 to 1, default %1 (lossless WebP).</source>
        <translation>0 bis 1, Standard %1 (verlustfreies WebP).</translation>
    </message>
    <message>
        <source>Burn the time into each image: top-left, top-right, bottom-left or bottom-right.</source>
        <translation>Die Zeit in jedes Bild einblenden: top-left, top-right, bottom-left oder bottom-right.</translation>
    </message>
    <message>
        <source>Overlay text height as a percentage of the image height, default %1.</source>
        <translation>Höhe der eingeblendeten Zeit in Prozent der Bildhöhe, Standard %1.</translation>
    </message>
    <message>
        <source>How the time stays readable: outline (default) or backdrop, a translucent dark box behind the text.</source>
        <translation>Wie die Zeit lesbar bleibt: outline (Standard) oder backdrop, ein durchscheinender dunkler Kasten hinter dem Text.</translation>
    </message>
    <message>
        <source>File name pattern, default &quot;%1&quot;.</source>
        <translation>Dateinamensmuster, Standard „%1“.</translation>
    </message>
    <message>
        <source>Name files from the time alone.</source>
        <translation>Dateien nur nach der Zeit benennen.</translation>
    </message>
    <message>
        <source>Default %1.</source>
        <translation>Standard %1.</translation>
    </message>
    <message>
        <source>One JSON object per line: progress events and a final result per video.</source>
        <translation>Ein JSON-Objekt je Zeile: Fortschrittsereignisse und ein Endergebnis je Video.</translation>
    </message>
    <message>
        <source>Print the planned times and file names; write nothing. Decodes nothing but the shots of --scenes, the spans of --sharpest and the keyframes of --keyframes.</source>
        <translation>Die geplanten Zeiten und Dateinamen ausgeben; nichts schreiben. Decodiert nur die Einstellungen von --scenes, die Spannen von --sharpest und die Schlüsselbilder von --keyframes.</translation>
    </message>
    <message>
        <source>Fast: take the keyframe nearest to each planned time of --every or --every-frames, within half the interval (the exact frame where there is none), named by its own time.</source>
        <translation>Schnell: das Schlüsselbild nehmen, das jeder geplanten Zeit von --every oder --every-frames am nächsten liegt, innerhalb des halben Intervalls (wo keines ist, den genauen Frame), benannt nach seiner eigenen Zeit.</translation>
    </message>
    <message>
        <source>Export N videos at once, default 1.</source>
        <translation>N Videos gleichzeitig exportieren, Standard 1.</translation>
    </message>
    <message>
        <source>Decode with at most N decoders at once, default one per core; the videos of --jobs share them.</source>
        <translation>Mit höchstens N Decodern gleichzeitig decodieren, Standard einer je Kern; die Videos von --jobs teilen sie sich.</translation>
    </message>
    <message>
        <source>Also export the videos listed in FILE, one path a line (- reads standard input).</source>
        <translation>Auch die in FILE aufgeführten Videos exportieren, ein Pfad je Zeile (- liest die Standardeingabe).</translation>
    </message>
    <message>
        <source>Finish an interrupted export: frames whose files an earlier run with the same video and settings left in the folder are not written again.</source>
        <translation>Einen unterbrochenen Export abschließen: Frames, deren Dateien ein früherer Lauf mit demselben Video und denselben Einstellungen im Ordner hinterlassen hat, werden nicht erneut geschrieben.</translation>
    </message>
    <message>
        <source>Write an account of the run to FILE, after each video: FILE.html shows each video&apos;s files on a small contact sheet, FILE.json holds the same as data.</source>
        <translation>Nach jedem Video einen Bericht über den Lauf in FILE schreiben: FILE.html zeigt die Dateien jedes Videos auf einem kleinen Kontaktabzug, FILE.json enthält dasselbe als Daten.</translation>
    </message>
    <message>
        <source>Usage: kestrel-frames export [options] VIDEO...

Options:
</source>
        <translation>Aufruf: kestrel-frames export [Optionen] VIDEO...

Optionen:
</translation>
    </message>
    <message>
        <source>Name at least one video to export from.</source>
        <translation>Nennen Sie mindestens ein Video, aus dem exportiert werden soll.</translation>
    </message>
    <message>
        <source>Choose an output folder with -o DIR.</source>
        <translation>Wählen Sie einen Zielordner mit -o DIR.</translation>
    </message>
    <message>
        <source>--font-size takes a percentage above 0 and up to 100, not “%1”.</source>
        <translation>--font-size erwartet einen Prozentwert über 0 und bis 100, nicht „%1“.</translation>
    </message>
    <message>
        <source>Unknown label style “%1”: use outline or backdrop.</source>
        <translation>Unbekannter Stil „%1“: Verwenden Sie outline oder backdrop.</translation>
    </message>
    <message>
        <source>The pattern “%1” contains “/”: files are always written into the output folder itself.</source>
        <translation>Das Muster „%1“ enthält „/“: Dateien werden immer direkt in den Zielordner geschrieben.</translation>
    </message>
    <message>
        <source>--report takes a file ending in .html or .json, not “%1”.</source>
        <translation>--report erwartet eine Datei mit der Endung .html oder .json, nicht „%1“.</translation>
    </message>
    <message numerus="yes">
        <source>%1 Wrote %n files in all; run the same command with --resume to finish.</source>
        <extracomment>%1 says where the batch stopped and why.</extracomment>
        <translation>
            <numerusform>%1 Insgesamt %n Datei geschrieben; führen Sie denselben Befehl mit --resume aus, um fertig zu werden.</numerusform>
            <numerusform>%1 Insgesamt %n Dateien geschrieben; führen Sie denselben Befehl mit --resume aus, um fertig zu werden.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Done — %1 videos, wrote %n %2, %3 failed</source>
        <extracomment>%1 is the number of videos, %2 the image format.</extracomment>
        <translation>
            <numerusform>Fertig — %1 Videos, %n %2 geschrieben, %3 fehlgeschlagen</numerusform>
            <numerusform>Fertig — %1 Videos, %n %2 geschrieben, %3 fehlgeschlagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Done — %1 videos, wrote %n %2</source>
        <translation>
            <numerusform>Fertig — %1 Videos, %n %2 geschrieben</numerusform>
            <numerusform>Fertig — %1 Videos, %n %2 geschrieben</numerusform>
        </translation>
    </message>
    <message>
        <source>Stopped at “%1” before its first frame: %2.</source>
        <extracomment>%1 is the video, %2 the reason.</extracomment>
        <translation>Angehalten bei „%1“ vor dessen erstem Frame: %2.</translation>
    </message>
    <message>
        <source>Stopped at “%1” after frame %2: %3.</source>
        <extracomment>%1 is the video, %2 the frame&apos;s number, %3 the reason.</extracomment>
        <translation>Angehalten bei „%1“ nach Frame %2: %3.</translation>
    </message>
    <message>
        <source>(%1 of %2 videos done)</source>
        <translation>(%1 von %2 Videos fertig)</translation>
    </message>
    <message>
        <source>The list of videos “%1” is empty.</source>
        <translation>Die Videoliste „%1“ ist leer.</translation>
    </message>
    <message>
        <source>Run “kestrel-frames export --help” for the options.</source>
        <translation>„kestrel-frames export --help“ zeigt die Optionen.</translation>
    </message>
    <message>
        <source>--%1 takes a whole number from %2 to %3, not “%4”.</source>
        <translation>--%1 erwartet eine ganze Zahl von %2 bis %3, nicht „%4“.</translation>
    </message>
    <message>
        <source>--%1 takes a number from %2 to %3, not “%4”.</source>
        <translation>--%1 erwartet eine Zahl von %2 bis %3, nicht „%4“.</translation>
    </message>
    <message>
        <source>--%1 takes a number from 0 to 1, not “%2”.</source>
        <translation>--%1 erwartet eine Zahl von 0 bis 1, nicht „%2“.</translation>
    </message>
    <message>
        <source>--%1 takes a positive number of seconds, not “%2”.</source>
        <translation>--%1 erwartet eine positive Anzahl Sekunden, nicht „%2“.</translation>
    </message>
    <message>
        <source>Unknown format “%1”: use %2.</source>
        <translation>Unbekanntes Format „%1“: Verwenden Sie %2.</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <extracomment>The choices of an option: %1 is &quot;png, jpg, heic&quot;, %2 is &quot;webp&quot;.</extracomment>
        <translation>%1 oder %2</translation>
    </message>
    <message>
        <source>Unknown option “%1”. Usage: kestrel-frames probe [--json] VIDEO...</source>
        <translation>Unbekannte Option „%1“. Aufruf: kestrel-frames probe [--json] VIDEO...</translation>
    </message>
    <message>
        <source>Usage: kestrel-frames probe [--json] VIDEO...</source>
        <translation>Aufruf: kestrel-frames probe [--json] VIDEO...</translation>
    </message>
    <message>
        <source>%1: %2 s, %3 × %4, %5 fps</source>
        <translation>%1: %2 s, %3 × %4, %5 fps</translation>
    </message>
    <message>
        <source>0 to 1, default %1 (higher finds more cuts).</source>
        <translation>0 bis 1, Standard %1 (höher findet mehr Schnitte).</translation>
    </message>
    <message>
        <source>No shot is shorter, default %1.</source>
        <translation>Keine Einstellung ist kürzer, Standard %1.</translation>
    </message>
    <message>
        <source>One JSON object per video, with its shots.</source>
        <translation>Ein JSON-Objekt je Video, mit seinen Einstellungen.</translation>
    </message>
    <message>
        <source>Comma-separated markers, one line per shot, with a header line, for video editors and spreadsheets.</source>
        <translation>Kommagetrennte Marker, eine Zeile je Einstellung, mit Kopfzeile, für Videoschnittprogramme und Tabellenkalkulationen.</translation>
    </message>
    <message>
        <source>Name at least one video.</source>
        <translation>Nennen Sie mindestens ein Video.</translation>
    </message>
    <message>
        <source>Choose one of --json and --csv.</source>
        <translation>Wählen Sie eine der Optionen --json und --csv.</translation>
    </message>
    <message>
        <source>  %1  %2  %3  frame %4  (%5 s)</source>
        <extracomment>One shot: its number, start in seconds, timecode, first frame and length in seconds.</extracomment>
        <translation>  %1  %2  %3  Frame %4  (%5 s)</translation>
    </message>
    <message>
        <source>Usage: kestrel-frames scenes [options] VIDEO...

Finds each video&apos;s shots (reading every frame) and prints when each starts.

Options:
</source>
        <translation>Aufruf: kestrel-frames scenes [Optionen] VIDEO...

Findet die Einstellungen jedes Videos (liest dazu jeden Frame) und gibt aus, wann jede beginnt.

Optionen:
</translation>
    </message>
    <message>
        <source>Run “kestrel-frames scenes --help” for the options.</source>
        <translation>„kestrel-frames scenes --help“ zeigt die Optionen.</translation>
    </message>
    <message>
        <source>The sheet&apos;s file (required); with several videos, an existing folder.</source>
        <translation>Die Datei des Kontaktabzugs (erforderlich); bei mehreren Videos ein vorhandener Ordner.</translation>
    </message>
    <message>
        <source>Thumbnails across, default 6.</source>
        <translation>Miniaturen nebeneinander, Standard 6.</translation>
    </message>
    <message>
        <source>Rows of thumbnails spread evenly over the video, default 8.</source>
        <translation>Reihen von Miniaturen, gleichmäßig über das Video verteilt, Standard 8.</translation>
    </message>
    <message>
        <source>One thumbnail every SECONDS from the start, instead of --rows.</source>
        <translation>Eine Miniatur alle SECONDS Sekunden ab dem Anfang, statt --rows.</translation>
    </message>
    <message>
        <source>Width of the whole sheet, default 1920.</source>
        <translation>Breite des ganzen Kontaktabzugs, Standard 1920.</translation>
    </message>
    <message>
        <source>%1; default from the file&apos;s extension, else png.</source>
        <extracomment>%1 lists the formats: &quot;png, jpg or webp&quot;.</extracomment>
        <translation>%1; standardmäßig nach der Dateiendung, sonst png.</translation>
    </message>
    <message>
        <source>0 to 1, default %1 (jpg and webp).</source>
        <translation>0 bis 1, Standard %1 (jpg und webp).</translation>
    </message>
    <message>
        <source>Usage: kestrel-frames sheet [options] VIDEO... -o FILE

Writes one contact sheet per video: a grid of thumbnails, each with its time under it,
below a line with the file name, duration, size, frame rate and codec. An existing
file is never replaced: the sheet then gets a free name (clip_1.png).

Options:
</source>
        <translation>Aufruf: kestrel-frames sheet [Optionen] VIDEO... -o FILE

Schreibt einen Kontaktabzug je Video: ein Raster aus Miniaturen, jede mit ihrer Zeit darunter,
unter einer Zeile mit Dateiname, Dauer, Größe, Bildrate und Codec. Eine vorhandene
Datei wird nie ersetzt: Der Kontaktabzug bekommt dann einen freien Namen (clip_1.png).

Optionen:
</translation>
    </message>
    <message>
        <source>Name at least one video to make a sheet of.</source>
        <translation>Nennen Sie mindestens ein Video für den Kontaktabzug.</translation>
    </message>
    <message>
        <source>Choose the sheet&apos;s file with -o FILE.</source>
        <translation>Wählen Sie die Datei des Kontaktabzugs mit -o FILE.</translation>
    </message>
    <message>
        <source>Choose one of --rows and --every.</source>
        <translation>Wählen Sie eine der Optionen --rows und --every.</translation>
    </message>
    <message>
        <source>With several videos, -o names an existing folder for their sheets, and “%1” is none.</source>
        <translation>Bei mehreren Videos nennt -o einen vorhandenen Ordner für ihre Kontaktabzüge, und „%1“ ist keiner.</translation>
    </message>
    <message>
        <source>The file “%1” does not end in .%2.</source>
        <translation>Die Datei „%1“ endet nicht auf .%2.</translation>
    </message>
    <message>
        <source>Run “kestrel-frames sheet --help” for the options.</source>
        <translation>„kestrel-frames sheet --help“ zeigt die Optionen.</translation>
    </message>
    <message>
        <source>Unknown option “%1”. Usage: kestrel-frames version [--verbose] [--json]</source>
        <translation>Unbekannte Option „%1“. Aufruf: kestrel-frames version [--verbose] [--json]</translation>
    </message>
    <message>
        <source>kestrel-frames %1 (build %2)</source>
        <translation>kestrel-frames %1 (Build %2)</translation>
    </message>
    <message>
        <source>Cannot read the list of videos “%1”: %2</source>
        <translation>Die Videoliste „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot write the report “%1”: %2</source>
        <translation>Der Bericht „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n shot</source>
        <translation>
            <numerusform>%1: %n Einstellung</numerusform>
            <numerusform>%1: %n Einstellungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n shots</source>
        <translation>
            <numerusform>%1: %n Einstellung</numerusform>
            <numerusform>%1: %n Einstellungen</numerusform>
        </translation>
    </message>
    <message>
        <source>Finding shots… %1</source>
        <extracomment>Progress while a video is read for its cuts; %1 is the video&apos;s file name.</extracomment>
        <translation>Einstellungen werden gesucht… %1</translation>
    </message>
    <message numerus="yes">
        <source>  already written by an earlier export, left as they are: %n</source>
        <translation>
            <numerusform>  bereits von einem früheren Export geschrieben, unverändert gelassen: %n</numerusform>
            <numerusform>  bereits von einem früheren Export geschrieben, unverändert gelassen: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Already written by earlier exports, left as they are: %n</source>
        <translation>
            <numerusform>Bereits von früheren Exporten geschrieben, unverändert gelassen: %n</numerusform>
            <numerusform>Bereits von früheren Exporten geschrieben, unverändert gelassen: %n</numerusform>
        </translation>
    </message>
    <message>
        <source>no display could be opened</source>
        <translation>es konnte keine Anzeige geöffnet werden</translation>
    </message>
    <message>
        <source>no display (DISPLAY and WAYLAND_DISPLAY are empty)</source>
        <translation>keine Anzeige (DISPLAY und WAYLAND_DISPLAY sind leer)</translation>
    </message>
    <message>
        <source>kestrel-frames: cannot open the window: %1 — the commands %2 need no display (see kestrel-frames --help)</source>
        <extracomment>%1 is why (the system&apos;s words), %2 the list of commands.</extracomment>
        <translation>kestrel-frames: das Fenster kann nicht geöffnet werden: %1 – die Befehle %2 brauchen keine Anzeige (siehe kestrel-frames --help)</translation>
    </message>
    <message>
        <source>kestrel-frames: &apos;%1&apos; is not a command or a video file
Commands:
%2Run &apos;kestrel-frames --help&apos; for more.</source>
        <translation>kestrel-frames: „%1“ ist weder ein Befehl noch eine Videodatei
Befehle:
%2Mehr zeigt „kestrel-frames --help“.</translation>
    </message>
    <message>
        <source>unknown (%1)</source>
        <extracomment>The version of a library that could not be loaded; %1 says why.</extracomment>
        <translation>unbekannt (%1)</translation>
    </message>
    <message>
        <source>the window&apos;s module could not be loaded: %1</source>
        <translation>das Modul des Fensters konnte nicht geladen werden: %1</translation>
    </message>
</context>
<context>
    <name>kf::extraction</name>
    <message>
        <source>The sheet would hold %1 thumbnails; choose a longer interval (at most %2 thumbnails).</source>
        <translation>Der Kontaktabzug hätte %1 Miniaturen; wählen Sie ein längeres Intervall (höchstens %2 Miniaturen).</translation>
    </message>
    <message>
        <source>The sheet would be %1 pixels tall, more than %2 takes (%3); choose fewer rows or more columns.</source>
        <translation>Der Kontaktabzug wäre %1 Pixel hoch, mehr als %2 zulässt (%3); wählen Sie weniger Reihen oder mehr Spalten.</translation>
    </message>
    <message>
        <source>Sheet of %1 thumbnails written to %2</source>
        <translation>Kontaktabzug mit %1 Miniaturen nach %2 geschrieben</translation>
    </message>
    <message>
        <source>Sheet written to %1; %2 of %3 thumbnails failed</source>
        <translation>Kontaktabzug nach %1 geschrieben; %2 von %3 Miniaturen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Cancelled — no sheet written</source>
        <translation>Abgebrochen — kein Kontaktabzug geschrieben</translation>
    </message>
    <message>
        <source>Cannot read “%1”: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot open the export manifest “%1”: %2</source>
        <translation>Das Export-Manifest „%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Cannot add to the export manifest “%1”: %2</source>
        <translation>Das Export-Manifest „%1“ kann nicht ergänzt werden: %2</translation>
    </message>
    <message>
        <source>size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>modification time</source>
        <translation>Änderungszeit</translation>
    </message>
    <message>
        <source>contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>the video has changed since the earlier export (%1)</source>
        <translation>das Video hat sich seit dem früheren Export geändert (%1)</translation>
    </message>
    <message>
        <source>%1 %2, now %3</source>
        <extracomment>A setting&apos;s name, its earlier value and its value now: &quot;format png, now jpg&quot;.</extracomment>
        <translation>%1 %2, jetzt %3</translation>
    </message>
    <message>
        <source>the settings differ from the earlier export (%1)</source>
        <translation>die Einstellungen weichen vom früheren Export ab (%1)</translation>
    </message>
    <message>
        <source>Cannot resume: %1.</source>
        <translation>Fortsetzen nicht möglich: %1.</translation>
    </message>
    <message>
        <source>an interval of %1 s is shorter than one frame at %2 fps — use at least %3 s, or count the interval in frames</source>
        <translation>ein Intervall von %1 s ist kürzer als ein Frame bei %2 fps — verwenden Sie mindestens %3 s oder zählen Sie das Intervall in Frames</translation>
    </message>
    <message>
        <source>the out point (%1) comes before the in point (%2)</source>
        <translation>der Out-Punkt (%1) liegt vor dem In-Punkt (%2)</translation>
    </message>
    <message>
        <source>the in point (%1) lies past the end of the video (%2)</source>
        <translation>der In-Punkt (%1) liegt hinter dem Ende des Videos (%2)</translation>
    </message>
    <message>
        <source>the out point lies before the start of the video</source>
        <translation>der Out-Punkt liegt vor dem Anfang des Videos</translation>
    </message>
    <message>
        <source>the video has no duration</source>
        <translation>das Video hat keine Dauer</translation>
    </message>
    <message>
        <source>no times were chosen</source>
        <translation>es wurden keine Zeiten gewählt</translation>
    </message>
    <message>
        <source>every chosen time lies past the end of the video (%1)</source>
        <translation>jede gewählte Zeit liegt hinter dem Ende des Videos (%1)</translation>
    </message>
    <message>
        <source>the interval is not a positive number of frames</source>
        <translation>das Intervall ist keine positive Anzahl Frames</translation>
    </message>
    <message>
        <source>the interval is not a positive number of seconds</source>
        <translation>das Intervall ist keine positive Anzahl Sekunden</translation>
    </message>
    <message>
        <source>none of the planned frames could be decoded (%1)</source>
        <translation>keiner der geplanten Frames konnte decodiert werden (%1)</translation>
    </message>
    <message>
        <source>Output folder “%1” is missing or not writable — choose another folder.</source>
        <translation>Der Zielordner „%1“ fehlt oder ist nicht beschreibbar — wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>Output folder “%1” is on a file system that could overwrite existing files — choose another folder.</source>
        <translation>Der Zielordner „%1“ liegt auf einem Dateisystem, das vorhandene Dateien überschreiben könnte — wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>No frames to export: %1</source>
        <translation>Keine Frames zum Exportieren: %1</translation>
    </message>
    <message>
        <source>Failed to create output file</source>
        <translation>Die Ausgabedatei konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Failed to create output file: %1</source>
        <translation>Die Ausgabedatei konnte nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>Failed to write image</source>
        <translation>Das Bild konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Failed to write image: %1</source>
        <translation>Das Bild konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>no frame of the video could be read</source>
        <translation>kein Frame des Videos konnte gelesen werden</translation>
    </message>
    <message>
        <source>File has no video track</source>
        <translation>Die Datei hat keine Videospur</translation>
    </message>
    <message>
        <source>Cannot read the export manifest “%1”: %2</source>
        <translation>Das Export-Manifest „%1“ kann nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>kf::media</name>
    <message>
        <source>error %1</source>
        <translation>Fehler %1</translation>
    </message>
    <message>
        <source>The picture size %1 × %2 is not supported.</source>
        <translation>Die Bildgröße %1 × %2 wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>The video&apos;s pixel format cannot be converted.</source>
        <translation>Das Pixelformat des Videos kann nicht umgewandelt werden.</translation>
    </message>
    <message>
        <source>The video&apos;s colours cannot be converted.</source>
        <translation>Die Farben des Videos können nicht umgewandelt werden.</translation>
    </message>
    <message>
        <source>The video frame could not be converted.</source>
        <translation>Der Frame des Videos konnte nicht umgewandelt werden.</translation>
    </message>
    <message>
        <source>The video&apos;s frames are out of order.</source>
        <translation>Die Frames des Videos sind nicht in der richtigen Reihenfolge.</translation>
    </message>
    <message>
        <source>No frame of the video could be decoded.</source>
        <translation>Kein Frame des Videos konnte decodiert werden.</translation>
    </message>
    <message>
        <source>The video could not be read past %1 s: %2</source>
        <translation>Das Video konnte nicht über %1 s hinaus gelesen werden: %2</translation>
    </message>
    <message>
        <source>No frame at %1 s: the video ends at %2 s.</source>
        <translation>Kein Frame bei %1 s: Das Video endet bei %2 s.</translation>
    </message>
    <message>
        <source>File has no video track</source>
        <translation>Die Datei hat keine Videospur</translation>
    </message>
    <message>
        <source>The requested time is not a point in the video.</source>
        <translation>Die angefragte Zeit ist kein Zeitpunkt im Video.</translation>
    </message>
    <message>
        <source>No keyframe was found before this time.</source>
        <translation>Vor dieser Zeit wurde kein Schlüsselbild gefunden.</translation>
    </message>
    <message>
        <source>The video&apos;s frame has no picture.</source>
        <translation>Der Frame des Videos enthält kein Bild.</translation>
    </message>
    <message>
        <source>The video&apos;s frames cannot be measured.</source>
        <translation>Die Frames des Videos können nicht gemessen werden.</translation>
    </message>
    <message>
        <source>The file could not be opened: %1</source>
        <translation>Die Datei konnte nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>The file could not be read as a video: %1</source>
        <translation>Die Datei konnte nicht als Video gelesen werden: %1</translation>
    </message>
    <message>
        <source>The video&apos;s picture could not be prepared: %1</source>
        <translation>Das Bild des Videos konnte nicht aufbereitet werden: %1</translation>
    </message>
    <message>
        <source>The video&apos;s picture could not be prepared.</source>
        <translation>Das Bild des Videos konnte nicht aufbereitet werden.</translation>
    </message>
    <message>
        <source>The video&apos;s format (%1) cannot be decoded.</source>
        <translation>Das Format des Videos (%1) kann nicht decodiert werden.</translation>
    </message>
    <message>
        <source>The video decoder could not be set up: %1</source>
        <translation>Der Videodecoder konnte nicht eingerichtet werden: %1</translation>
    </message>
    <message>
        <source>The video decoder could not be opened: %1</source>
        <translation>Der Videodecoder konnte nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>The video could not be decoded: %1</source>
        <translation>Das Video konnte nicht decodiert werden: %1</translation>
    </message>
    <message>
        <source>The file changed while it was being read.</source>
        <translation>Die Datei hat sich während des Lesens geändert.</translation>
    </message>
    <message>
        <source>The video player could not be started.</source>
        <translation>Der Player konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The video player could not be set up (%1=%2: %3).</source>
        <translation>Der Player konnte nicht eingerichtet werden (%1=%2: %3).</translation>
    </message>
    <message>
        <source>The video player could not be started (%1).</source>
        <translation>Der Player konnte nicht gestartet werden (%1).</translation>
    </message>
    <message>
        <source>The operation was interrupted.</source>
        <translation>Der Vorgang wurde unterbrochen.</translation>
    </message>
    <message>
        <source>This video could not be played (%1).</source>
        <translation>Dieses Video konnte nicht abgespielt werden (%1).</translation>
    </message>
</context>
</TS>
