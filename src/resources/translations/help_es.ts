<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>kf::AboutCredits</name>
    <message>
        <source>Website</source>
        <extracomment>Links at the foot of the About window.</extracomment>
        <translation>Sitio web</translation>
    </message>
    <message>
        <source>Tip Jar</source>
        <translation>Propina</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Privacidad</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Correo</translation>
    </message>
</context>
<context>
    <name>kf::AboutDialog</name>
    <message>
        <source>About %1</source>
        <extracomment>The About window&apos;s title; %1 is the program&apos;s name.</extracomment>
        <translation>Acerca de %1</translation>
    </message>
    <message>
        <source>Version %1 (%2)</source>
        <translation>Versión %1 (%2)</translation>
    </message>
    <message>
        <source>Turns video files into still images.</source>
        <translation>Convierte archivos de vídeo en imágenes fijas.</translation>
    </message>
    <message>
        <source>Libraries and Licences…</source>
        <translation>Bibliotecas y licencias…</translation>
    </message>
</context>
<context>
    <name>kf::FeedbackDraft</name>
    <message>
        <source>Add a short title.</source>
        <translation>Añade un título breve.</translation>
    </message>
    <message>
        <source>Title is too long (max %1).</source>
        <extracomment>%1 is the most characters a title may have.</extracomment>
        <translation>El título es demasiado largo (máx. %1).</translation>
    </message>
    <message>
        <source>Describe what happened.</source>
        <translation>Describe lo que ha pasado.</translation>
    </message>
    <message>
        <source>Description is too long (max %1).</source>
        <translation>La descripción es demasiado larga (máx. %1).</translation>
    </message>
    <message>
        <source>Name is too long (max %1).</source>
        <translation>El nombre es demasiado largo (máx. %1).</translation>
    </message>
    <message>
        <source>That email looks off.</source>
        <translation>Ese correo no parece correcto.</translation>
    </message>
    <message>
        <source>Please tick the box so it can be listed publicly.</source>
        <translation>Marca la casilla para que se pueda publicar.</translation>
    </message>
</context>
<context>
    <name>kf::FeedbackResponse</name>
    <message>
        <source>Too many submissions — try later.</source>
        <translation>Demasiados envíos: inténtalo más tarde.</translation>
    </message>
    <message>
        <source>Submission was rejected.</source>
        <translation>El envío fue rechazado.</translation>
    </message>
    <message>
        <source>Server error (%1).</source>
        <extracomment>%1 is the HTTP status code.</extracomment>
        <translation>Error del servidor (%1).</translation>
    </message>
</context>
<context>
    <name>kf::FeedbackSubmitter</name>
    <message>
        <source>This build has no feedback address.</source>
        <translation>Esta versión no tiene dirección para comentarios.</translation>
    </message>
    <message>
        <source>No HTTP response.</source>
        <translation>No hubo respuesta HTTP.</translation>
    </message>
</context>
<context>
    <name>kf::FeedbackType</name>
    <message>
        <source>Bug</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Feature request</source>
        <translation>Sugerencia</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Pregunta</translation>
    </message>
</context>
<context>
    <name>kf::FeedbackView</name>
    <message>
        <source>Send Feedback</source>
        <translation>Enviar comentarios</translation>
    </message>
    <message>
        <source>Type</source>
        <extracomment>The kind of report (bug, feature request, question), as a screen reader names it.</extracomment>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>A short summary</source>
        <translation>Un resumen breve</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Name (optional)</source>
        <translation>Nombre (opcional)</translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation>Anónimo</translation>
    </message>
    <message>
        <source>Email (optional)</source>
        <translation>Correo (opcional)</translation>
    </message>
    <message>
        <source>so I can reply</source>
        <translation>para poder responderte</translation>
    </message>
    <message>
        <source>Attach recent diagnostic log</source>
        <translation>Adjuntar el registro de diagnóstico reciente</translation>
    </message>
    <message>
        <source>This may be listed publicly on the feedback board.</source>
        <translation>Esto puede publicarse en el tablón de comentarios.</translation>
    </message>
    <message>
        <source>This build of Kestrel Frames has no feedback address, so nothing is sent from here. Copy or save the report, then pass it on to whoever provides your copy of the program.</source>
        <translation>Esta versión de Kestrel Frames no tiene dirección para comentarios, así que desde aquí no se envía nada. Copia o guarda el informe y pásaselo a quien te haya proporcionado el programa.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Save Report…</source>
        <translation>Guardar informe…</translation>
    </message>
    <message>
        <source>Copy Report</source>
        <translation>Copiar informe</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>Enviando…</translation>
    </message>
    <message>
        <source>Thanks — your bug was sent.</source>
        <translation>Gracias: tu informe de error se ha enviado.</translation>
    </message>
    <message>
        <source>Thanks — your feature request was sent.</source>
        <translation>Gracias: tu sugerencia se ha enviado.</translation>
    </message>
    <message>
        <source>Thanks — your question was sent.</source>
        <translation>Gracias: tu pregunta se ha enviado.</translation>
    </message>
    <message>
        <source>Copied to the clipboard.</source>
        <translation>Copiado al portapapeles.</translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation>Guardar informe</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Archivos de texto (*.txt)</translation>
    </message>
    <message>
        <source>The report could not be saved: %1</source>
        <translation>No se pudo guardar el informe: %1</translation>
    </message>
    <message>
        <source>Saved as %1.</source>
        <extracomment>%1 is a file name.</extracomment>
        <translation>Guardado como %1.</translation>
    </message>
</context>
<context>
    <name>kf::FeedbackWindow</name>
    <message>
        <source>Send Feedback</source>
        <translation>Enviar comentarios</translation>
    </message>
    <message>
        <source>Discard this report?</source>
        <translation>¿Descartar este informe?</translation>
    </message>
    <message>
        <source>What you have written will be lost.</source>
        <translation>Se perderá lo que has escrito.</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Keep Editing</source>
        <translation>Seguir editando</translation>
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

*No se pudo cargar este tema de ayuda.*

Falta el archivo **%2** en el paquete del programa. Comunícaselo al desarrollador.</translation>
    </message>
    <message>
        <source>Help</source>
        <extracomment>The help window&apos;s title when the help names none.</extracomment>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Kestrel Frames Help</source>
        <translation>Ayuda de Kestrel Frames</translation>
    </message>
</context>
<context>
    <name>kf::HelpDetailView</name>
    <message>
        <source>Select a Topic</source>
        <translation>Selecciona un tema</translation>
    </message>
    <message>
        <source>Choose a topic from the sidebar to read it here.</source>
        <translation>Elige un tema en la barra lateral para leerlo aquí.</translation>
    </message>
</context>
<context>
    <name>kf::HelpSidebarView</name>
    <message>
        <source>No Help Topics</source>
        <translation>No hay temas de ayuda</translation>
    </message>
    <message>
        <source>This app hasn’t provided any help content yet.</source>
        <translation>Este programa todavía no ofrece ayuda.</translation>
    </message>
    <message>
        <source>Check the spelling or try a new search.</source>
        <translation>Revisa la ortografía o prueba otra búsqueda.</translation>
    </message>
    <message>
        <source>Search Help</source>
        <translation>Buscar en la ayuda</translation>
    </message>
    <message>
        <source>Topics</source>
        <extracomment>The list of help topics, as a screen reader names it.</extracomment>
        <translation>Temas</translation>
    </message>
    <message>
        <source>No Results for “%1”</source>
        <extracomment>%1 is what the person searched for.</extracomment>
        <translation>No hay resultados para «%1»</translation>
    </message>
</context>
<context>
    <name>kf::LibraryLicences</name>
    <message>
        <source>windows, text, network</source>
        <translation>ventanas, texto, red</translation>
    </message>
    <message>
        <source>LGPL 2.1 or later (GPL 2 or later as built)</source>
        <translation>LGPL 2.1 o posterior (GPL 2 o posterior tal como se compila)</translation>
    </message>
    <message>
        <source>reading and decoding video</source>
        <translation>lectura y decodificación de vídeo</translation>
    </message>
    <message>
        <source>GPL 2.0 or later</source>
        <translation>GPL 2.0 o posterior</translation>
    </message>
    <message>
        <source>the player</source>
        <translation>el reproductor</translation>
    </message>
    <message>
        <source>HEIC files</source>
        <translation>archivos HEIC</translation>
    </message>
    <message>
        <source>HEIC encoding</source>
        <translation>codificación HEIC</translation>
    </message>
    <message>
        <source>WebP files</source>
        <translation>archivos WebP</translation>
    </message>
    <message>
        <source>IJG, BSD 3-Clause and zlib</source>
        <translation>IJG, BSD 3-Clause y zlib</translation>
    </message>
    <message>
        <source>JPEG files</source>
        <translation>archivos JPEG</translation>
    </message>
    <message>
        <source>libpng licence (PNG Reference Library)</source>
        <translation>licencia de libpng (PNG Reference Library)</translation>
    </message>
    <message>
        <source>PNG files</source>
        <translation>archivos PNG</translation>
    </message>
    <message>
        <source>help pages</source>
        <translation>páginas de ayuda</translation>
    </message>
    <message>
        <source>Kestrel Frames © 2026 The Kestrel Frames developers. All rights reserved: no licence to copy, modify or redistribute it has been granted yet.</source>
        <translation>Kestrel Frames © 2026 Los desarrolladores de Kestrel Frames. Todos los derechos reservados: todavía no se ha concedido ninguna licencia para copiarlo, modificarlo ni redistribuirlo.</translation>
    </message>
</context>
<context>
    <name>kf::LicenceTextDialog</name>
    <message>
        <source>The text is not installed on this computer. It is published at:</source>
        <translation>El texto no está instalado en este equipo. Está publicado en:</translation>
    </message>
    <message>
        <source>Copy Address</source>
        <translation>Copiar dirección</translation>
    </message>
    <message>
        <source>Open in Browser</source>
        <translation>Abrir en el navegador</translation>
    </message>
    <message>
        <source>%1 Licence</source>
        <extracomment>A window&apos;s title; %1 is a library&apos;s name.</extracomment>
        <translation>Licencia de %1</translation>
    </message>
    <message>
        <source>No browser could be started. Copy the address and open it by hand.</source>
        <translation>No se pudo abrir ningún navegador. Copia la dirección y ábrela a mano.</translation>
    </message>
</context>
<context>
    <name>kf::LicencesDialog</name>
    <message>
        <source>Libraries and Licences</source>
        <translation>Bibliotecas y licencias</translation>
    </message>
    <message>
        <source>Licence text</source>
        <translation>Texto de la licencia</translation>
    </message>
    <message>
        <source>It is built on these libraries, each under its own licence:</source>
        <translation>Se basa en estas bibliotecas, cada una con su propia licencia:</translation>
    </message>
</context>
</TS>
