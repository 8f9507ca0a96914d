<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>kf::AppMenus</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Open Video…</source>
        <translation>Video öffnen…</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Export Contact Sheet…</source>
        <translation>Kontaktabzug exportieren…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Clear Menu</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Reset Zoom</source>
        <translation>Zoom zurücksetzen</translation>
    </message>
    <message>
        <source>Go to Time or Frame…</source>
        <translation>Zu Zeit oder Frame springen…</translation>
    </message>
    <message>
        <source>&amp;Appearance</source>
        <translation>Dar&amp;stellung</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>System Language</source>
        <translation>Systemsprache</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Kestrel Frames Help</source>
        <translation>Kestrel Frames-Hilfe</translation>
    </message>
    <message>
        <source>Send Feedback…</source>
        <translation>Feedback senden…</translation>
    </message>
    <message>
        <source>Leave a Tip</source>
        <translation>Trinkgeld geben</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Nach Updates suchen…</translation>
    </message>
    <message>
        <source>About Kestrel Frames</source>
        <translation>Über Kestrel Frames</translation>
    </message>
</context>
<context>
    <name>kf::AppearancePreference</name>
    <message>
        <source>Match System</source>
        <translation>Wie System</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
</context>
<context>
    <name>kf::CaptureBar</name>
    <message>
        <source>Unload</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Capture this frame</source>
        <translation>Diesen Frame erfassen</translation>
    </message>
    <message>
        <source>Remove this video from the app. The source file is not deleted.</source>
        <translation>Entfernt dieses Video aus dem Programm. Die Quelldatei wird nicht gelöscht.</translation>
    </message>
    <message>
        <source>Add the current frame to the export queue (press Q with the strip focused)</source>
        <translation>Fügt den aktuellen Frame der Export-Warteschlange hinzu (Q drücken, wenn die Leiste den Fokus hat)</translation>
    </message>
    <message>
        <source>Copy the current frame to the clipboard (%1)</source>
        <extracomment>%1 is the copy shortcut, such as Ctrl+C.</extracomment>
        <translation>Kopiert den aktuellen Frame in die Zwischenablage (%1)</translation>
    </message>
    <message numerus="yes">
        <source>%n captured</source>
        <translation>
            <numerusform>%n erfasst</numerusform>
            <numerusform>%n erfasst</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kf::ContactSheetDialog</name>
    <message>
        <source>Columns</source>
        <translation>Spalten</translation>
    </message>
    <message>
        <source>Rows spread over the video:</source>
        <translation>Zeilen über das Video verteilt:</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>One thumbnail every</source>
        <translation>Eine Miniatur alle</translation>
    </message>
    <message>
        <source>Sheet width</source>
        <translation>Breite des Abzugs</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Auswählen…</translation>
    </message>
    <message>
        <source>Make Sheet</source>
        <translation>Abzug erstellen</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Im Dateimanager zeigen</translation>
    </message>
    <message>
        <source>Export Contact Sheet</source>
        <translation>Kontaktabzug exportieren</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Sheet file</source>
        <translation>Datei des Abzugs</translation>
    </message>
    <message>
        <source>Columns:</source>
        <translation>Spalten:</translation>
    </message>
    <message>
        <source>Thumbnails:</source>
        <translation>Miniaturen:</translation>
    </message>
    <message>
        <source>Sheet width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Qualität:</translation>
    </message>
    <message>
        <source>Save as:</source>
        <translation>Speichern unter:</translation>
    </message>
    <message>
        <source>Seconds between thumbnails</source>
        <translation>Sekunden zwischen den Miniaturen</translation>
    </message>
    <message>
        <source>Choose the sheet&apos;s file.</source>
        <translation>Wählen Sie die Datei für den Abzug.</translation>
    </message>
    <message>
        <source>The folder “%1” does not exist; choose another.</source>
        <translation>Den Ordner „%1“ gibt es nicht; wählen Sie einen anderen.</translation>
    </message>
    <message>
        <source>%1 thumbnails in %2 rows: a sheet of %3 × %4 pixels.</source>
        <translation>%1 Miniaturen in %2 Zeilen: ein Abzug von %3 × %4 Pixeln.</translation>
    </message>
    <message>
        <source>Save Contact Sheet</source>
        <translation>Kontaktabzug speichern</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.webp)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.webp)</translation>
    </message>
    <message>
        <source>Opening the video…</source>
        <translation>Video wird geöffnet…</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Wird angehalten…</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Making thumbnails… %1 of %2</source>
        <translation>Miniaturen werden erstellt… %1 von %2</translation>
    </message>
    <message>
        <source>No file manager could show the sheet; it is in “%1”.</source>
        <translation>Kein Dateimanager konnte den Abzug zeigen; er liegt in „%1“.</translation>
    </message>
</context>
<context>
    <name>kf::ExportControl</name>
    <message>
        <source>Loading…</source>
        <translation>Wird geladen…</translation>
    </message>
    <message>
        <source>Failed to load: %1</source>
        <translation>Laden fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Extracting…</source>
        <translation>Wird extrahiert…</translation>
    </message>
    <message>
        <source>Unloading the video cancelled the export</source>
        <translation>Das Schließen des Videos hat den Export abgebrochen</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>%1 is the exported video&apos;s file name, %2 how its export ended.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Load a video to export its frames.</source>
        <translation>Laden Sie ein Video, um seine Frames zu exportieren.</translation>
    </message>
    <message>
        <source>Choose an output folder to export to.</source>
        <translation>Wählen Sie einen Zielordner für den Export.</translation>
    </message>
    <message>
        <source>No frames captured yet — press Q on the player to add one.</source>
        <translation>Noch keine Frames erfasst – drücken Sie Q im Player, um einen hinzuzufügen.</translation>
    </message>
    <message>
        <source>The shots of this video cannot be found: %1</source>
        <translation>Die Einstellungen dieses Videos lassen sich nicht finden: %1</translation>
    </message>
    <message>
        <source>Export can start once the shots are found.</source>
        <translation>Der Export kann beginnen, sobald die Einstellungen gefunden sind.</translation>
    </message>
    <message>
        <source>The interval must be at least 1 frame.</source>
        <translation>Das Intervall muss mindestens 1 Frame betragen.</translation>
    </message>
    <message>
        <source>The interval must be more than 0 seconds.</source>
        <translation>Das Intervall muss länger als 0 Sekunden sein.</translation>
    </message>
    <message>
        <source>The interval is shorter than one frame of this video.</source>
        <translation>Das Intervall ist kürzer als ein Frame dieses Videos.</translation>
    </message>
    <message>
        <source>The out point must come after the in point.</source>
        <translation>Der Out-Punkt muss nach dem In-Punkt liegen.</translation>
    </message>
    <message>
        <source>The in point lies past the end of the video.</source>
        <translation>Der In-Punkt liegt hinter dem Ende des Videos.</translation>
    </message>
</context>
<context>
    <name>kf::ExportFooter</name>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Im Dateimanager zeigen</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>Pfad kopieren</translation>
    </message>
    <message>
        <source>Copy the folder&apos;s path to the clipboard</source>
        <translation>Kopiert den Pfad des Ordners in die Zwischenablage</translation>
    </message>
    <message>
        <source>Reveal the exported frames in the file manager: %1</source>
        <translation>Zeigt die exportierten Frames im Dateimanager: %1</translation>
    </message>
    <message>
        <source>No file manager could show %1</source>
        <translation>Kein Dateimanager konnte %1 zeigen</translation>
    </message>
</context>
<context>
    <name>kf::FilenamePatternGroup</name>
    <message>
        <source>Available tokens:
{name} — source video filename
{counter} — zero-padded counter (0001, 0002…)
{index} — un-padded 1-based index
{timecode} — source frame timecode (00-01-23-15)
{frame} — absolute source frame number
{seconds} — source timestamp (00-01-23-456)
{date} — YYYY-MM-DD at export time
{time} — HH-MM-SS at export time</source>
        <extracomment>The file-name tokens in braces are typed as they are; only their descriptions translate.</extracomment>
        <translation>Verfügbare Platzhalter:
{name} — Dateiname des Quellvideos
{counter} — Zähler mit führenden Nullen (0001, 0002…)
{index} — Index ab 1 ohne führende Nullen
{timecode} — Timecode des Quell-Frames (00-01-23-15)
{frame} — absolute Nummer des Quell-Frames
{seconds} — Zeitpunkt in der Quelle (00-01-23-456)
{date} — JJJJ-MM-TT zum Zeitpunkt des Exports
{time} — HH-MM-SS zum Zeitpunkt des Exports</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Muster</translation>
    </message>
    <message>
        <source>Filename pattern</source>
        <translation>Dateinamensmuster</translation>
    </message>
</context>
<context>
    <name>kf::FormatSection</name>
    <message>
        <source>Lossless</source>
        <translation>Verlustfrei</translation>
    </message>
    <message>
        <source>Lossless WebP — visually identical to the source (within ~2%), typically ~55% smaller than PNG. The Quality slider becomes encoding effort: higher = smaller file, slower encode.</source>
        <translation>Verlustfreies WebP – optisch identisch mit der Quelle (innerhalb von ~2 %), meist ~55 % kleiner als PNG. Der Qualitätsregler wird zum Aufwand der Kodierung: höher = kleinere Datei, langsamere Kodierung.</translation>
    </message>
    <message>
        <source>16-bit PNG keeps the full precision of 10- and 12-bit video, for grading and analysis. Files are about twice as large; 8-bit video still gives 8-bit files.</source>
        <translation>16-Bit-PNG bewahrt die volle Genauigkeit von 10- und 12-Bit-Video, für Farbkorrektur und Analyse. Die Dateien sind etwa doppelt so groß; 8-Bit-Video ergibt weiterhin 8-Bit-Dateien.</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
</context>
<context>
    <name>kf::FramesField</name>
    <message>
        <source>Frames</source>
        <translation>Frames</translation>
    </message>
    <message>
        <source>Interval in frames</source>
        <translation>Intervall in Frames</translation>
    </message>
    <message>
        <source>Type the interval as a whole number of frames.</source>
        <translation>Geben Sie das Intervall als ganze Zahl von Frames ein.</translation>
    </message>
</context>
<context>
    <name>kf::GoToPositionDialog</name>
    <message>
        <source>Go to Time or Frame</source>
        <translation>Zu Zeit oder Frame springen</translation>
    </message>
    <message>
        <source>1:23.5, 83.5, 00:01:23:15 or #2505</source>
        <translation>1:23.5, 83.5, 00:01:23:15 oder #2505</translation>
    </message>
    <message>
        <source>Time or frame</source>
        <translation>Zeit oder Frame</translation>
    </message>
    <message>
        <source>Go</source>
        <extracomment>The button that moves the player to the typed place.</extracomment>
        <translation>Springen</translation>
    </message>
    <message>
        <source>Go to a time, a timecode or a frame number:</source>
        <translation>Springen Sie zu einer Zeit, einem Timecode oder einer Frame-Nummer:</translation>
    </message>
    <message>
        <source>The video ends at %1.</source>
        <translation>Das Video endet bei %1.</translation>
    </message>
</context>
<context>
    <name>kf::IntervalFields</name>
    <message>
        <source>Type a number, such as 2 or 0.5</source>
        <translation>Geben Sie eine Zahl ein, etwa 2 oder 0,5</translation>
    </message>
    <message>
        <source>Frames are whole numbers: type 1, 2, 3…</source>
        <translation>Frames sind ganze Zahlen: geben Sie 1, 2, 3… ein</translation>
    </message>
</context>
<context>
    <name>kf::IntervalSection</name>
    <message>
        <source>From</source>
        <extracomment>&quot;From [start field] to [end field]&quot;: the words before the two time fields.</extracomment>
        <translation>Von</translation>
    </message>
    <message>
        <source>to</source>
        <extracomment>&quot;From [start field] to [end field]&quot;: the word between the two time fields.</extracomment>
        <translation>bis</translation>
    </message>
    <message>
        <source>The part of the video to export from, as times such as 1:30 or 90 seconds. Leave a field empty for the start or the end.</source>
        <translation>Der Teil des Videos, aus dem exportiert wird, als Zeiten wie 1:30 oder 90 Sekunden. Lassen Sie ein Feld leer für den Anfang oder das Ende.</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Frames</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Intervall</translation>
    </message>
    <message>
        <source>seconds</source>
        <extracomment>The unit after the interval field: &quot;[2] seconds&quot;.</extracomment>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>frames</source>
        <extracomment>The unit after the interval field: &quot;[5] frames&quot;.</extracomment>
        <translation>Frames</translation>
    </message>
</context>
<context>
    <name>kf::KestrelApp</name>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>The language changes when Kestrel Frames starts again.</source>
        <translation>Die Sprache wechselt beim nächsten Start von Kestrel Frames.</translation>
    </message>
</context>
<context>
    <name>kf::LeftPaneView</name>
    <message>
        <source>Space plays and pauses, Left and Right step one frame, Q captures the frame shown.</source>
        <translation>Die Leertaste startet und pausiert die Wiedergabe, die Pfeiltasten nach links und rechts gehen einen Frame zurück oder vor, Q erfasst den gezeigten Frame.</translation>
    </message>
</context>
<context>
    <name>kf::LoadErrorNotice</name>
    <message>
        <source>Dismiss</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Could not open %1</source>
        <extracomment>%1 is the video&apos;s file name.</extracomment>
        <translation>%1 konnte nicht geöffnet werden</translation>
    </message>
</context>
<context>
    <name>kf::LoadFailure</name>
    <message>
        <source>This file is not a video Kestrel Frames can read.</source>
        <translation>Diese Datei ist kein Video, das Kestrel Frames lesen kann.</translation>
    </message>
    <message>
        <source>This file holds no video, only sound or pictures.</source>
        <translation>Diese Datei enthält kein Video, nur Ton oder Bilder.</translation>
    </message>
    <message>
        <source>%1 (%2).</source>
        <extracomment>%1 is why a video did not open, without its full stop; %2 the system&apos;s reason.</extracomment>
        <translation>%1 (%2).</translation>
    </message>
    <message>
        <source>This file does not exist.</source>
        <translation>Diese Datei existiert nicht.</translation>
    </message>
    <message>
        <source>Kestrel Frames may not read this file.</source>
        <translation>Kestrel Frames darf diese Datei nicht lesen.</translation>
    </message>
    <message>
        <source>Kestrel Frames could not decode this video.</source>
        <translation>Kestrel Frames konnte dieses Video nicht dekodieren.</translation>
    </message>
    <message>
        <source>This video could not be opened.</source>
        <translation>Dieses Video konnte nicht geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>kf::ManualTimeRow</name>
    <message>
        <source>Captured position (hours:minutes:seconds:frames)</source>
        <translation>Erfasste Position (Stunden:Minuten:Sekunden:Frames)</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>kf::ManualTimesSection</name>
    <message>
        <source>Scrub the player and press Q to add frames to the queue.</source>
        <translation>Spulen Sie im Player und drücken Sie Q, um Frames zur Warteschlange hinzuzufügen.</translation>
    </message>
    <message>
        <source>Manual timestamps</source>
        <translation>Manuelle Zeitpunkte</translation>
    </message>
</context>
<context>
    <name>kf::ModeSection</name>
    <message>
        <source>Interval</source>
        <translation>Intervall</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation>Szenen</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
</context>
<context>
    <name>kf::OptionsSection</name>
    <message>
        <source>Burn timestamp into image</source>
        <translation>Zeit ins Bild einblenden</translation>
    </message>
    <message>
        <source>Number filenames sequentially</source>
        <translation>Dateinamen fortlaufend nummerieren</translation>
    </message>
    <message>
        <source>Sharpest nearby</source>
        <translation>Schärfstes in der Nähe</translation>
    </message>
    <message>
        <source>Skip near-duplicates</source>
        <translation>Beinahe-Duplikate überspringen</translation>
    </message>
    <message>
        <source>Options…</source>
        <translation>Optionen…</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Each still is the sharpest frame within half a second of its time, so that motion blur is avoided.</source>
        <translation>Jedes Standbild ist der schärfste Frame innerhalb einer halben Sekunde um seine Zeit, damit Bewegungsunschärfe vermieden wird.</translation>
    </message>
    <message>
        <source>For Interval only: a captured frame is kept as it is, and Scenes already take the sharpest frame early in each shot.</source>
        <translation>Nur für Intervall: ein erfasster Frame bleibt, wie er ist, und Szenen nehmen bereits den schärfsten Frame am Anfang jeder Einstellung.</translation>
    </message>
    <message>
        <source>A still that looks nearly the same as the last one written is left out.</source>
        <translation>Ein Standbild, das fast genauso aussieht wie das zuletzt geschriebene, wird ausgelassen.</translation>
    </message>
    <message>
        <source>For Interval and Scenes only: every captured frame is written.</source>
        <translation>Nur für Intervall und Szenen: jeder erfasste Frame wird geschrieben.</translation>
    </message>
    <message>
        <source>Fast: nearest keyframes</source>
        <translation>Schnell: nächstgelegene Schlüsselbilder</translation>
    </message>
    <message>
        <source>Each still is the keyframe nearest to its time, within half the interval, named with the keyframe&apos;s own time: much faster on long videos. Where no keyframe lies that near, the exact frame is taken.</source>
        <translation>Jedes Standbild ist das Schlüsselbild, das seiner Zeit am nächsten liegt (höchstens ein halbes Intervall entfernt), und trägt die eigene Zeit des Schlüsselbilds im Namen: bei langen Videos viel schneller. Liegt kein Schlüsselbild so nah, wird der genaue Frame genommen.</translation>
    </message>
    <message>
        <source>For Interval only: captured frames and shots are taken exactly.</source>
        <translation>Nur für Intervall: erfasste Frames und Einstellungen werden exakt übernommen.</translation>
    </message>
</context>
<context>
    <name>kf::OutputFolderSection</name>
    <message>
        <source>Change…</source>
        <translation>Ändern…</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Zielordner</translation>
    </message>
    <message>
        <source>no folder chosen</source>
        <translation>kein Ordner gewählt</translation>
    </message>
</context>
<context>
    <name>kf::OutsideTransfer</name>
    <message>
        <source>The server did not answer in time.</source>
        <translation>Der Server hat nicht rechtzeitig geantwortet.</translation>
    </message>
</context>
<context>
    <name>kf::PlayerControls</name>
    <message>
        <source>Previous Frame</source>
        <translation>Vorheriger Frame</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Next Frame</source>
        <translation>Nächster Frame</translation>
    </message>
    <message>
        <source>Mute (U)</source>
        <translation>Stumm (U)</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Unmute (U)</source>
        <translation>Ton an (U)</translation>
    </message>
</context>
<context>
    <name>kf::PlayerView</name>
    <message>
        <source>Player</source>
        <translation>Player</translation>
    </message>
</context>
<context>
    <name>kf::PointField</name>
    <message>
        <source>Start</source>
        <translation>Anfang</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>In point, as a time</source>
        <translation>In-Punkt, als Zeit</translation>
    </message>
    <message>
        <source>Out point, as a time</source>
        <translation>Out-Punkt, als Zeit</translation>
    </message>
    <message>
        <source>Type the start as a time, such as 1:30.</source>
        <translation>Geben Sie den Anfang als Zeit ein, etwa 1:30.</translation>
    </message>
    <message>
        <source>Type the end as a time, such as 2:30.</source>
        <translation>Geben Sie das Ende als Zeit ein, etwa 2:30.</translation>
    </message>
    <message>
        <source>Type a time, such as 1:30 or 90</source>
        <translation>Geben Sie eine Zeit ein, etwa 1:30 oder 90</translation>
    </message>
</context>
<context>
    <name>kf::PositionEntry</name>
    <message>
        <source>Type a time (1:23.5 or 83.5), a timecode (00:01:23:15) or a frame (#2505).</source>
        <translation>Geben Sie eine Zeit (1:23.5 oder 83.5), einen Timecode (00:01:23:15) oder einen Frame (#2505) ein.</translation>
    </message>
    <message>
        <source>This video&apos;s frame rate is unknown: type a time.</source>
        <translation>Die Bildrate dieses Videos ist unbekannt: Geben Sie eine Zeit ein.</translation>
    </message>
</context>
<context>
    <name>kf::QualityRow</name>
    <message>
        <source>Effort</source>
        <translation>Aufwand</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
</context>
<context>
    <name>kf::ScenesSection</name>
    <message>
        <source>Higher finds more cuts, among them softer ones; lower finds only the plainest. Motion, pans and flashes within a shot never count.</source>
        <translation>Höher findet mehr Schnitte, auch weichere; niedriger nur die deutlichsten. Bewegung, Schwenks und Blitze innerhalb einer Einstellung zählen nie.</translation>
    </message>
    <message>
        <source>No shot is shorter: a flicker of changes makes one cut at most.</source>
        <translation>Keine Einstellung ist kürzer: ein Flackern von Änderungen ergibt höchstens einen Schnitt.</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Empfindlichkeit</translation>
    </message>
    <message>
        <source>Shortest shot</source>
        <translation>Kürzeste Einstellung</translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation>Szenen</translation>
    </message>
    <message>
        <source>One still per shot, from early in the shot.</source>
        <translation>Ein Standbild pro Einstellung, vom Anfang der Einstellung.</translation>
    </message>
</context>
<context>
    <name>kf::SecondsField</name>
    <message>
        <source>Seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Interval in seconds</source>
        <translation>Intervall in Sekunden</translation>
    </message>
    <message>
        <source>Type the interval as a number of seconds.</source>
        <translation>Geben Sie das Intervall als Zahl von Sekunden ein.</translation>
    </message>
</context>
<context>
    <name>kf::SettingsFileSave</name>
    <message>
        <source>“%1” is not a folder</source>
        <translation>„%1“ ist kein Ordner</translation>
    </message>
    <message>
        <source>the new file could not be written</source>
        <translation>die neue Datei konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the new file could not be written whole</source>
        <translation>die neue Datei konnte nicht vollständig geschrieben werden</translation>
    </message>
    <message>
        <source>its folder cannot be made</source>
        <translation>ihr Ordner lässt sich nicht anlegen</translation>
    </message>
    <message>
        <source>another program holds the file</source>
        <translation>ein anderes Programm hält die Datei</translation>
    </message>
    <message>
        <source>its folder cannot be written</source>
        <translation>in ihren Ordner kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>its lock file cannot be made</source>
        <translation>ihre Sperrdatei lässt sich nicht anlegen</translation>
    </message>
</context>
<context>
    <name>kf::SettingsPaneTexts</name>
    <message>
        <source>≈ every %1s at %2 fps</source>
        <extracomment>%1 is seconds with two decimals, %2 the frame rate.</extracomment>
        <translation>≈ alle %1 s bei %2 fps</translation>
    </message>
    <message>
        <source>≈ every %1 frames at %2 fps</source>
        <translation>≈ alle %1 Frames bei %2 fps</translation>
    </message>
    <message>
        <source>Shorter than one frame at %1 fps — use at least %2 seconds, or count in frames</source>
        <translation>Kürzer als ein Frame bei %1 fps – nehmen Sie mindestens %2 Sekunden oder zählen Sie in Frames</translation>
    </message>
    <message numerus="yes">
        <source>%n frame will be exported</source>
        <translation>
            <numerusform>%n Frame wird exportiert</numerusform>
            <numerusform>%n Frames werden exportiert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n frames will be exported</source>
        <translation>
            <numerusform>%n Frame wird exportiert</numerusform>
            <numerusform>%n Frames werden exportiert</numerusform>
        </translation>
    </message>
    <message>
        <source>Finding shots… %1 %</source>
        <translation>Einstellungen werden gesucht… %1 %</translation>
    </message>
    <message numerus="yes">
        <source>%n shot → %n frame</source>
        <translation>
            <numerusform>%n Einstellung → %n Frame</numerusform>
            <numerusform>%n Einstellungen → %n Frames</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n shots → %n frames</source>
        <translation>
            <numerusform>%n Einstellung → %n Frame</numerusform>
            <numerusform>%n Einstellungen → %n Frames</numerusform>
        </translation>
    </message>
    <message>
        <source>Exporting %1</source>
        <translation>%1 wird exportiert</translation>
    </message>
    <message>
        <source>Exporting %1 — %2/%3</source>
        <extracomment>%1 is the video&apos;s file name, %2 the stills written, %3 the stills planned.</extracomment>
        <translation>%1 wird exportiert – %2/%3</translation>
    </message>
    <message>
        <source>%1% of height</source>
        <extracomment>The timestamp&apos;s font size: %1 is a per cent of the still&apos;s height, such as 3.5.</extracomment>
        <translation>%1 % der Höhe</translation>
    </message>
</context>
<context>
    <name>kf::SettingsStore</name>
    <message>
        <source>Settings start from their defaults and are kept for this session only: “%1” is not a readable file.</source>
        <translation>Die Einstellungen beginnen mit ihren Vorgaben und gelten nur für diese Sitzung: „%1“ ist keine lesbare Datei.</translation>
    </message>
    <message>
        <source>Some settings could not be read and start from their defaults (“%1”).</source>
        <translation>Einige Einstellungen konnten nicht gelesen werden und beginnen mit ihren Vorgaben („%1“).</translation>
    </message>
    <message>
        <source>Some settings could not be read and start from their defaults; the file as it was is kept as “%1”.</source>
        <translation>Einige Einstellungen konnten nicht gelesen werden und beginnen mit ihren Vorgaben; die bisherige Datei bleibt als „%1“ erhalten.</translation>
    </message>
    <message>
        <source>Settings are kept for this session only: they cannot be saved to “%1” (%2).</source>
        <translation>Die Einstellungen gelten nur für diese Sitzung: Sie lassen sich nicht in „%1“ speichern (%2).</translation>
    </message>
</context>
<context>
    <name>kf::StripCellTexts</name>
    <message>
        <source>%1, captured</source>
        <extracomment>What a screen reader says of a thumbnail: %1 is its time.</extracomment>
        <translation>%1, erfasst</translation>
    </message>
    <message>
        <source>%1, outside the in and out points</source>
        <translation>%1, außerhalb von In- und Out-Punkt</translation>
    </message>
    <message>
        <source>Frames</source>
        <extracomment>What a screen reader calls the strip of thumbnails.</extracomment>
        <translation>Frames</translation>
    </message>
    <message>
        <source>Left and Right Arrow move one thumbnail, Up and Down one row; Q captures the current frame; Space plays and pauses</source>
        <translation>Pfeil links und rechts gehen eine Miniatur weiter, Pfeil hoch und runter eine Zeile; Q erfasst den aktuellen Frame; Leertaste spielt ab und hält an</translation>
    </message>
</context>
<context>
    <name>kf::StripTransportBar</name>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
</context>
<context>
    <name>kf::StripTransportTexts</name>
    <message>
        <source>every frame · 1:1</source>
        <translation>jeder Frame · 1:1</translation>
    </message>
    <message>
        <source>every %1 fr · %2</source>
        <extracomment>Under the strip: %1 frames between thumbnails, %2 the time between them (&quot;660ms&quot;, &quot;1.50s&quot;).</extracomment>
        <translation>alle %1 Fr. · %2</translation>
    </message>
    <message>
        <source>frame %1</source>
        <extracomment>The current frame number under the strip.</extracomment>
        <translation>Frame %1</translation>
    </message>
    <message>
        <source>Play/Pause (Space) · J/K/L shuttle · Alt+Left/Right Arrow jump 30s · Shift+Left/Right Arrow jump 1min</source>
        <translation>Abspielen/Pause (Leertaste) · J/K/L Shuttle · Alt+Pfeil links/rechts springt 30 s · Umschalt+Pfeil links/rechts springt 1 min</translation>
    </message>
    <message>
        <source>Spacing between thumbnails at the current zoom</source>
        <translation>Abstand zwischen den Miniaturen beim aktuellen Zoom</translation>
    </message>
    <message>
        <source>Zoom out (−)</source>
        <translation>Verkleinern (−)</translation>
    </message>
    <message>
        <source>Zoom in (+)</source>
        <translation>Vergrößern (+)</translation>
    </message>
    <message>
        <source>Reset zoom (Ctrl+0)</source>
        <translation>Zoom zurücksetzen (Strg+0)</translation>
    </message>
</context>
<context>
    <name>kf::StripZoomBar</name>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Reset Zoom</source>
        <translation>Zoom zurücksetzen</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
</context>
<context>
    <name>kf::TextFindBar</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Previous match (Shift+Return)</source>
        <translation>Vorheriger Treffer (Umschalt+Eingabe)</translation>
    </message>
    <message>
        <source>Next match (Return)</source>
        <translation>Nächster Treffer (Eingabe)</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Close the find bar (Esc)</source>
        <translation>Suchleiste schließen (Esc)</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <extracomment>The match shown and the number of matches: &quot;2 of 5&quot;.</extracomment>
        <translation>%1 von %2</translation>
    </message>
</context>
<context>
    <name>kf::TimestampOptions</name>
    <message>
        <source>Outline</source>
        <translation>Kontur</translation>
    </message>
    <message>
        <source>Backdrop</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Timestamp position</source>
        <translation>Position der Zeit</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>Label style</source>
        <translation>Stil der Beschriftung</translation>
    </message>
</context>
<context>
    <name>kf::UpdateCheckMessage</name>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Open Download Page</source>
        <translation>Downloadseite öffnen</translation>
    </message>
</context>
<context>
    <name>kf::UpdateController</name>
    <message>
        <source>It was built without the maker&apos;s web site, so it does not look for newer versions. The place this copy came from can tell you about updates.</source>
        <translation>Es wurde ohne die Website des Herstellers erstellt und sucht deshalb nicht nach neueren Versionen. Über Updates informiert Sie die Stelle, von der diese Kopie stammt.</translation>
    </message>
    <message>
        <source>The update server sent more data than an update notice can hold.</source>
        <translation>Der Update-Server hat mehr Daten gesendet, als eine Update-Meldung fassen kann.</translation>
    </message>
    <message>
        <source>The update server did not answer in time.</source>
        <translation>Der Update-Server hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The update server could not be reached: %1</source>
        <translation>Der Update-Server war nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>The update server answered with a redirect (HTTP %1), which is not followed.</source>
        <translation>Der Update-Server hat mit einer Weiterleitung geantwortet (HTTP %1), der nicht gefolgt wird.</translation>
    </message>
    <message>
        <source>The update server answered with HTTP status %1.</source>
        <translation>Der Update-Server hat mit HTTP-Status %1 geantwortet.</translation>
    </message>
</context>
<context>
    <name>kf::UpdateFeed</name>
    <message>
        <source>The update information could not be read (%1 at byte %2).</source>
        <translation>Die Update-Informationen konnten nicht gelesen werden (%1 bei Byte %2).</translation>
    </message>
    <message>
        <source>The update information is not in the expected form.</source>
        <translation>Die Update-Informationen haben nicht die erwartete Form.</translation>
    </message>
    <message>
        <source>The update information does not name a valid version.</source>
        <translation>Die Update-Informationen nennen keine gültige Version.</translation>
    </message>
    <message>
        <source>This build of Kestrel Frames has no update source.</source>
        <translation>Dieser Build von Kestrel Frames hat keine Update-Quelle.</translation>
    </message>
    <message>
        <source>The check for updates did not succeed.</source>
        <translation>Die Suche nach Updates ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Kestrel Frames %1 is available. You have version %2.</source>
        <translation>Kestrel Frames %1 ist verfügbar. Sie haben Version %2.</translation>
    </message>
    <message>
        <source>Kestrel Frames %1 is the newest version.</source>
        <translation>Kestrel Frames %1 ist die neueste Version.</translation>
    </message>
</context>
<context>
    <name>kf::VideoInvitation</name>
    <message>
        <source>Drop a video here</source>
        <translation>Video hierher ziehen</translation>
    </message>
    <message>
        <source>or pick one below</source>
        <translation>oder unten eines auswählen</translation>
    </message>
    <message>
        <source>Pick video…</source>
        <translation>Video auswählen…</translation>
    </message>
</context>
<context>
    <name>kf::VideoOpenPanel</name>
    <message>
        <source>Videos (%1)</source>
        <translation>Videos (%1)</translation>
    </message>
    <message>
        <source>Choose Videos</source>
        <translation>Videos auswählen</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Choose Output Folder</source>
        <translation>Zielordner auswählen</translation>
    </message>
</context>
</TS>
