<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>kf::AboutCredits</name>
    <message>
        <source>Website</source>
        <extracomment>Links at the foot of the About window.</extracomment>
        <translation>Website</translation>
    </message>
    <message>
        <source>Tip Jar</source>
        <translation>Trinkgeld</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Datenschutz</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
</context>
<context>
    <name>kf::AboutDialog</name>
    <message>
        <source>About %1</source>
        <extracomment>The About window&apos;s title; %1 is the program&apos;s name.</extracomment>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Version %1 (%2)</source>
        <translation>Version %1 (%2)</translation>
    </message>
    <message>
        <source>Turns video files into still images.</source>
        <translation>Macht aus Videodateien Standbilder.</translation>
    </message>
    <message>
        <source>Libraries and Licences…</source>
        <translation>Bibliotheken und Lizenzen…</translation>
    </message>
</context>
<context>
    <name>kf::FeedbackDraft</name>
    <message>
        <source>Add a short title.</source>
        <translation>Geben Sie einen kurzen Titel ein.</translation>
    </message>
    <message>
        <source>Title is too long (max %1).</source>
        <extracomment>%1 is the most characters a title may have.</extracomment>
        <translation>Der Titel ist zu lang (höchstens %1).</translation>
    </message>
    <message>
        <source>Describe what happened.</source>
        <translation>Beschreiben Sie, was passiert ist.</translation>
    </message>
    <message>
        <source>Description is too long (max %1).</source>
        <translation>Die Beschreibung ist zu lang (höchstens %1).</translation>
    </message>
    <message>
        <source>Name is too long (max %1).</source>
        <translation>Der Name ist zu lang (höchstens %1).</translation>
    </message>
    <message>
        <source>That email looks off.</source>
        <translation>Diese E-Mail-Adresse scheint nicht zu stimmen.</translation>
    </message>
    <message>
        <source>Please tick the box so it can be listed publicly.</source>
        <translation>Bitte setzen Sie das Häkchen, damit der Beitrag öffentlich gezeigt werden darf.</translation>
    </message>
</context>
<context>
    <name>kf::FeedbackResponse</name>
    <message>
        <source>Too many submissions — try later.</source>
        <translation>Zu viele Einsendungen – bitte später erneut versuchen.</translation>
    </message>
    <message>
        <source>Submission was rejected.</source>
        <translation>Die Einsendung wurde abgelehnt.</translation>
    </message>
    <message>
        <source>Server error (%1).</source>
        <extracomment>%1 is the HTTP status code.</extracomment>
        <translation>Serverfehler (%1).</translation>
    </message>
</context>
<context>
    <name>kf::FeedbackSubmitter</name>
    <message>
        <source>This build has no feedback address.</source>
        <translation>Diese Ausgabe hat keine Adresse für Feedback.</translation>
    </message>
    <message>
        <source>No HTTP response.</source>
        <translation>Keine HTTP-Antwort.</translation>
    </message>
</context>
<context>
    <name>kf::FeedbackType</name>
    <message>
        <source>Bug</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Feature request</source>
        <translation>Funktionswunsch</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
</context>
<context>
    <name>kf::FeedbackView</name>
    <message>
        <source>Send Feedback</source>
        <translation>Feedback senden</translation>
    </message>
    <message>
        <source>Type</source>
        <extracomment>The kind of report (bug, feature request, question), as a screen reader names it.</extracomment>
        <translation>Art</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>A short summary</source>
        <translation>Eine kurze Zusammenfassung</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Name (optional)</source>
        <translation>Name (optional)</translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation>Anonym</translation>
    </message>
    <message>
        <source>Email (optional)</source>
        <translation>E-Mail (optional)</translation>
    </message>
    <message>
        <source>so I can reply</source>
        <translation>damit ich antworten kann</translation>
    </message>
    <message>
        <source>Attach recent diagnostic log</source>
        <translation>Aktuelles Diagnoseprotokoll anhängen</translation>
    </message>
    <message>
        <source>This may be listed publicly on the feedback board.</source>
        <translation>Dies darf öffentlich im Feedback-Forum erscheinen.</translation>
    </message>
    <message>
        <source>This build of Kestrel Frames has no feedback address, so nothing is sent from here. Copy or save the report, then pass it on to whoever provides your copy of the program.</source>
        <translation>Diese Ausgabe von Kestrel Frames hat keine Adresse für Feedback, daher wird von hier aus nichts gesendet. Kopieren oder speichern Sie den Bericht und geben Sie ihn an die Stelle weiter, von der Sie das Programm haben.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Save Report…</source>
        <translation>Bericht speichern…</translation>
    </message>
    <message>
        <source>Copy Report</source>
        <translation>Bericht kopieren</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>Wird gesendet…</translation>
    </message>
    <message>
        <source>Thanks — your bug was sent.</source>
        <translation>Danke – Ihre Fehlermeldung wurde gesendet.</translation>
    </message>
    <message>
        <source>Thanks — your feature request was sent.</source>
        <translation>Danke – Ihr Funktionswunsch wurde gesendet.</translation>
    </message>
    <message>
        <source>Thanks — your question was sent.</source>
        <translation>Danke – Ihre Frage wurde gesendet.</translation>
    </message>
    <message>
        <source>Copied to the clipboard.</source>
        <translation>In die Zwischenablage kopiert.</translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation>Bericht speichern</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>The report could not be saved: %1</source>
        <translation>Der Bericht konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Saved as %1.</source>
        <extracomment>%1 is a file name.</extracomment>
        <translation>Gespeichert als %1.</translation>
    </message>
</context>
<context>
    <name>kf::FeedbackWindow</name>
    <message>
        <source>Send Feedback</source>
        <translation>Feedback senden</translation>
    </message>
    <message>
        <source>Discard this report?</source>
        <translation>Diesen Bericht verwerfen?</translation>
    </message>
    <message>
        <source>What you have written will be lost.</source>
        <translation>Was Sie geschrieben haben, geht verloren.</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Keep Editing</source>
        <translation>Weiter bearbeiten</translation>
    </message>
</context>
<context>
    <name>kf::HelpContent</name>
    <message>
        <source># %1

*This help topic could not be loaded.*

The file **%2** is missing from the app bundle. Please report this to the app developer.</source>
        <extracomment>A help topic in Markdown, shown when its file is missing; %1 is the topic&apos;s title, %2 the name of its file.</extracomment>
        <translation># %1

*Dieses Hilfethema konnte nicht geladen werden.*

Die Datei **%2** fehlt im Programmpaket. Bitte melden Sie dies dem Entwickler des Programms.</translation>
    </message>
    <message>
        <source>Help</source>
        <extracomment>The help window&apos;s title when the help names none.</extracomment>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Kestrel Frames Help</source>
        <translation>Kestrel Frames – Hilfe</translation>
    </message>
</context>
<context>
    <name>kf::HelpDetailView</name>
    <message>
        <source>Select a Topic</source>
        <translation>Thema auswählen</translation>
    </message>
    <message>
        <source>Choose a topic from the sidebar to read it here.</source>
        <translation>Wählen Sie links ein Thema, um es hier zu lesen.</translation>
    </message>
</context>
<context>
    <name>kf::HelpSidebarView</name>
    <message>
        <source>No Help Topics</source>
        <translation>Keine Hilfethemen</translation>
    </message>
    <message>
        <source>This app hasn’t provided any help content yet.</source>
        <translation>Dieses Programm bietet noch keine Hilfe an.</translation>
    </message>
    <message>
        <source>Check the spelling or try a new search.</source>
        <translation>Prüfen Sie die Schreibweise oder suchen Sie nach etwas anderem.</translation>
    </message>
    <message>
        <source>Search Help</source>
        <translation>Hilfe durchsuchen</translation>
    </message>
    <message>
        <source>Topics</source>
        <extracomment>The list of help topics, as a screen reader names it.</extracomment>
        <translation>Themen</translation>
    </message>
    <message>
        <source>No Results for “%1”</source>
        <extracomment>%1 is what the person searched for.</extracomment>
        <translation>Keine Ergebnisse für „%1“</translation>
    </message>
</context>
<context>
    <name>kf::LibraryLicences</name>
    <message>
        <source>windows, text, network</source>
        <translation>Fenster, Text, Netzwerk</translation>
    </message>
    <message>
        <source>LGPL 2.1 or later (GPL 2 or later as built)</source>
        <translation>LGPL 2.1 oder neuer (in dieser Ausgabe GPL 2 oder neuer)</translation>
    </message>
    <message>
        <source>reading and decoding video</source>
        <translation>Lesen und Dekodieren von Video</translation>
    </message>
    <message>
        <source>GPL 2.0 or later</source>
        <translation>GPL 2.0 oder neuer</translation>
    </message>
    <message>
        <source>the player</source>
        <translation>der Player</translation>
    </message>
    <message>
        <source>HEIC files</source>
        <translation>HEIC-Dateien</translation>
    </message>
    <message>
        <source>HEIC encoding</source>
        <translation>HEIC-Kodierung</translation>
    </message>
    <message>
        <source>WebP files</source>
        <translation>WebP-Dateien</translation>
    </message>
    <message>
        <source>IJG, BSD 3-Clause and zlib</source>
        <translation>IJG, BSD 3-Clause und zlib</translation>
    </message>
    <message>
        <source>JPEG files</source>
        <translation>JPEG-Dateien</translation>
    </message>
    <message>
        <source>libpng licence (PNG Reference Library)</source>
        <translation>libpng-Lizenz (PNG Reference Library)</translation>
    </message>
    <message>
        <source>PNG files</source>
        <translation>PNG-Dateien</translation>
    </message>
    <message>
        <source>help pages</source>
        <translation>Hilfeseiten</translation>
    </message>
    <message>
        <source>Kestrel Frames © 2026 The Kestrel Frames developers. All rights reserved: no licence to copy, modify or redistribute it has been granted yet.</source>
        <translation>Kestrel Frames © 2026 Die Entwickler von Kestrel Frames. Alle Rechte vorbehalten: Eine Lizenz zum Kopieren, Ändern oder Weitergeben wurde bisher nicht erteilt.</translation>
    </message>
</context>
<context>
    <name>kf::LicenceTextDialog</name>
    <message>
        <source>The text is not installed on this computer. It is published at:</source>
        <translation>Der Text ist auf diesem Computer nicht installiert. Er ist veröffentlicht unter:</translation>
    </message>
    <message>
        <source>Copy Address</source>
        <translation>Adresse kopieren</translation>
    </message>
    <message>
        <source>Open in Browser</source>
        <translation>Im Browser öffnen</translation>
    </message>
    <message>
        <source>%1 Licence</source>
        <extracomment>A window&apos;s title; %1 is a library&apos;s name.</extracomment>
        <translation>Lizenz von %1</translation>
    </message>
    <message>
        <source>No browser could be started. Copy the address and open it by hand.</source>
        <translation>Es konnte kein Browser gestartet werden. Kopieren Sie die Adresse und öffnen Sie sie selbst.</translation>
    </message>
</context>
<context>
    <name>kf::LicencesDialog</name>
    <message>
        <source>Libraries and Licences</source>
        <translation>Bibliotheken und Lizenzen</translation>
    </message>
    <message>
        <source>Licence text</source>
        <translation>Lizenztext</translation>
    </message>
    <message>
        <source>It is built on these libraries, each under its own licence:</source>
        <translation>Es baut auf diesen Bibliotheken auf, jede unter ihrer eigenen Lizenz:</translation>
    </message>
</context>
</TS>
