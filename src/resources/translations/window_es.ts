<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>kf::AppMenus</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>Open Video…</source>
        <translation>Abrir vídeo…</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>Abrir recientes</translation>
    </message>
    <message>
        <source>Export Contact Sheet…</source>
        <translation>Exportar hoja de contactos…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Clear Menu</source>
        <translation>Vaciar menú</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Reducir</translation>
    </message>
    <message>
        <source>Reset Zoom</source>
        <translation>Restablecer zoom</translation>
    </message>
    <message>
        <source>Go to Time or Frame…</source>
        <translation>Ir a tiempo o fotograma…</translation>
    </message>
    <message>
        <source>&amp;Appearance</source>
        <translation>A&amp;pariencia</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>System Language</source>
        <translation>Idioma del sistema</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>Kestrel Frames Help</source>
        <translation>Ayuda de Kestrel Frames</translation>
    </message>
    <message>
        <source>Send Feedback…</source>
        <translation>Enviar comentarios…</translation>
    </message>
    <message>
        <source>Leave a Tip</source>
        <translation>Dejar una propina</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Buscar actualizaciones…</translation>
    </message>
    <message>
        <source>About Kestrel Frames</source>
        <translation>Acerca de Kestrel Frames</translation>
    </message>
</context>
<context>
    <name>kf::AppearancePreference</name>
    <message>
        <source>Match System</source>
        <translation>Como el sistema</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Oscuro</translation>
    </message>
</context>
<context>
    <name>kf::CaptureBar</name>
    <message>
        <source>Unload</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Capture this frame</source>
        <translation>Capturar este fotograma</translation>
    </message>
    <message>
        <source>Remove this video from the app. The source file is not deleted.</source>
        <translation>Quita este vídeo de la aplicación. El archivo de origen no se borra.</translation>
    </message>
    <message>
        <source>Add the current frame to the export queue (press Q with the strip focused)</source>
        <translation>Añade el fotograma actual a la cola de exportación (pulsa Q con la tira enfocada)</translation>
    </message>
    <message>
        <source>Copy the current frame to the clipboard (%1)</source>
        <extracomment>%1 is the copy shortcut, such as Ctrl+C.</extracomment>
        <translation>Copia el fotograma actual al portapapeles (%1)</translation>
    </message>
    <message numerus="yes">
        <source>%n captured</source>
        <translation>
            <numerusform>%n capturado</numerusform>
            <numerusform>%n capturados</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kf::ContactSheetDialog</name>
    <message>
        <source>Columns</source>
        <translation>Columnas</translation>
    </message>
    <message>
        <source>Rows spread over the video:</source>
        <translation>Filas repartidas por el vídeo:</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Filas</translation>
    </message>
    <message>
        <source>One thumbnail every</source>
        <translation>Una miniatura cada</translation>
    </message>
    <message>
        <source>Sheet width</source>
        <translation>Ancho de la hoja</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Elegir…</translation>
    </message>
    <message>
        <source>Make Sheet</source>
        <translation>Crear hoja</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Mostrar en el gestor de archivos</translation>
    </message>
    <message>
        <source>Export Contact Sheet</source>
        <translation>Exportar hoja de contactos</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Sheet file</source>
        <translation>Archivo de la hoja</translation>
    </message>
    <message>
        <source>Columns:</source>
        <translation>Columnas:</translation>
    </message>
    <message>
        <source>Thumbnails:</source>
        <translation>Miniaturas:</translation>
    </message>
    <message>
        <source>Sheet width:</source>
        <translation>Ancho:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Formato:</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Calidad:</translation>
    </message>
    <message>
        <source>Save as:</source>
        <translation>Guardar como:</translation>
    </message>
    <message>
        <source>Seconds between thumbnails</source>
        <translation>Segundos entre miniaturas</translation>
    </message>
    <message>
        <source>Choose the sheet&apos;s file.</source>
        <translation>Elige el archivo de la hoja.</translation>
    </message>
    <message>
        <source>The folder “%1” does not exist; choose another.</source>
        <translation>La carpeta «%1» no existe; elige otra.</translation>
    </message>
    <message>
        <source>%1 thumbnails in %2 rows: a sheet of %3 × %4 pixels.</source>
        <translation>%1 miniaturas en %2 filas: una hoja de %3 × %4 píxeles.</translation>
    </message>
    <message>
        <source>Save Contact Sheet</source>
        <translation>Guardar hoja de contactos</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.webp)</source>
        <translation>Imágenes (*.png *.jpg *.jpeg *.webp)</translation>
    </message>
    <message>
        <source>Opening the video…</source>
        <translation>Abriendo el vídeo…</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Deteniendo…</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Making thumbnails… %1 of %2</source>
        <translation>Creando miniaturas… %1 de %2</translation>
    </message>
    <message>
        <source>No file manager could show the sheet; it is in “%1”.</source>
        <translation>Ningún gestor de archivos pudo mostrar la hoja; está en «%1».</translation>
    </message>
</context>
<context>
    <name>kf::ExportControl</name>
    <message>
        <source>Loading…</source>
        <translation>Cargando…</translation>
    </message>
    <message>
        <source>Failed to load: %1</source>
        <translation>No se pudo cargar: %1</translation>
    </message>
    <message>
        <source>Extracting…</source>
        <translation>Extrayendo…</translation>
    </message>
    <message>
        <source>Unloading the video cancelled the export</source>
        <translation>Al cerrar el vídeo se canceló la exportación</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>%1 is the exported video&apos;s file name, %2 how its export ended.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Load a video to export its frames.</source>
        <translation>Carga un vídeo para exportar sus fotogramas.</translation>
    </message>
    <message>
        <source>Choose an output folder to export to.</source>
        <translation>Elige una carpeta de destino para exportar.</translation>
    </message>
    <message>
        <source>No frames captured yet — press Q on the player to add one.</source>
        <translation>Aún no hay fotogramas capturados: pulsa Q en el reproductor para añadir uno.</translation>
    </message>
    <message>
        <source>The shots of this video cannot be found: %1</source>
        <translation>No se pueden encontrar los planos de este vídeo: %1</translation>
    </message>
    <message>
        <source>Export can start once the shots are found.</source>
        <translation>La exportación podrá empezar cuando se hayan encontrado los planos.</translation>
    </message>
    <message>
        <source>The interval must be at least 1 frame.</source>
        <translation>El intervalo debe ser de al menos 1 fotograma.</translation>
    </message>
    <message>
        <source>The interval must be more than 0 seconds.</source>
        <translation>El intervalo debe ser de más de 0 segundos.</translation>
    </message>
    <message>
        <source>The interval is shorter than one frame of this video.</source>
        <translation>El intervalo es más corto que un fotograma de este vídeo.</translation>
    </message>
    <message>
        <source>The out point must come after the in point.</source>
        <translation>El punto de salida debe ir después del punto de entrada.</translation>
    </message>
    <message>
        <source>The in point lies past the end of the video.</source>
        <translation>El punto de entrada está más allá del final del vídeo.</translation>
    </message>
</context>
<context>
    <name>kf::ExportFooter</name>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Mostrar en el gestor de archivos</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>Copiar ruta</translation>
    </message>
    <message>
        <source>Copy the folder&apos;s path to the clipboard</source>
        <translation>Copia la ruta de la carpeta al portapapeles</translation>
    </message>
    <message>
        <source>Reveal the exported frames in the file manager: %1</source>
        <translation>Muestra los fotogramas exportados en el gestor de archivos: %1</translation>
    </message>
    <message>
        <source>No file manager could show %1</source>
        <translation>Ningún gestor de archivos pudo mostrar %1</translation>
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
        <translation>Marcadores disponibles:
{name} — nombre del archivo de vídeo de origen
{counter} — contador con ceros a la izquierda (0001, 0002…)
{index} — índice desde 1 sin ceros a la izquierda
{timecode} — código de tiempo del fotograma de origen (00-01-23-15)
{frame} — número absoluto del fotograma de origen
{seconds} — marca de tiempo en el origen (00-01-23-456)
{date} — AAAA-MM-DD en el momento de exportar
{time} — HH-MM-SS en el momento de exportar</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Patrón</translation>
    </message>
    <message>
        <source>Filename pattern</source>
        <translation>Patrón de nombre de archivo</translation>
    </message>
</context>
<context>
    <name>kf::FormatSection</name>
    <message>
        <source>Lossless</source>
        <translation>Sin pérdida</translation>
    </message>
    <message>
        <source>Lossless WebP — visually identical to the source (within ~2%), typically ~55% smaller than PNG. The Quality slider becomes encoding effort: higher = smaller file, slower encode.</source>
        <translation>WebP sin pérdida: visualmente idéntico al origen (dentro de ~2 %), normalmente ~55 % más pequeño que PNG. El control de calidad pasa a ser el esfuerzo de codificación: más alto = archivo más pequeño, codificación más lenta.</translation>
    </message>
    <message>
        <source>16-bit PNG keeps the full precision of 10- and 12-bit video, for grading and analysis. Files are about twice as large; 8-bit video still gives 8-bit files.</source>
        <translation>PNG de 16 bits conserva toda la precisión del vídeo de 10 y 12 bits, para etalonaje y análisis. Los archivos ocupan el doble; el vídeo de 8 bits sigue dando archivos de 8 bits.</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
</context>
<context>
    <name>kf::FramesField</name>
    <message>
        <source>Frames</source>
        <translation>Fotogramas</translation>
    </message>
    <message>
        <source>Interval in frames</source>
        <translation>Intervalo en fotogramas</translation>
    </message>
    <message>
        <source>Type the interval as a whole number of frames.</source>
        <translation>Escribe el intervalo como un número entero de fotogramas.</translation>
    </message>
</context>
<context>
    <name>kf::GoToPositionDialog</name>
    <message>
        <source>Go to Time or Frame</source>
        <translation>Ir a tiempo o fotograma</translation>
    </message>
    <message>
        <source>1:23.5, 83.5, 00:01:23:15 or #2505</source>
        <translation>1:23.5, 83.5, 00:01:23:15 o #2505</translation>
    </message>
    <message>
        <source>Time or frame</source>
        <translation>Tiempo o fotograma</translation>
    </message>
    <message>
        <source>Go</source>
        <extracomment>The button that moves the player to the typed place.</extracomment>
        <translation>Ir</translation>
    </message>
    <message>
        <source>Go to a time, a timecode or a frame number:</source>
        <translation>Ir a un tiempo, un código de tiempo o un número de fotograma:</translation>
    </message>
    <message>
        <source>The video ends at %1.</source>
        <translation>El vídeo termina en %1.</translation>
    </message>
</context>
<context>
    <name>kf::IntervalFields</name>
    <message>
        <source>Type a number, such as 2 or 0.5</source>
        <translation>Escribe un número, como 2 o 0,5</translation>
    </message>
    <message>
        <source>Frames are whole numbers: type 1, 2, 3…</source>
        <translation>Los fotogramas son números enteros: escribe 1, 2, 3…</translation>
    </message>
</context>
<context>
    <name>kf::IntervalSection</name>
    <message>
        <source>From</source>
        <extracomment>&quot;From [start field] to [end field]&quot;: the words before the two time fields.</extracomment>
        <translation>De</translation>
    </message>
    <message>
        <source>to</source>
        <extracomment>&quot;From [start field] to [end field]&quot;: the word between the two time fields.</extracomment>
        <translation>a</translation>
    </message>
    <message>
        <source>The part of the video to export from, as times such as 1:30 or 90 seconds. Leave a field empty for the start or the end.</source>
        <translation>La parte del vídeo de la que exportar, con tiempos como 1:30 o 90 segundos. Deja un campo vacío para el principio o el final.</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Segundos</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Fotogramas</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Intervalo</translation>
    </message>
    <message>
        <source>seconds</source>
        <extracomment>The unit after the interval field: &quot;[2] seconds&quot;.</extracomment>
        <translation>segundos</translation>
    </message>
    <message>
        <source>frames</source>
        <extracomment>The unit after the interval field: &quot;[5] frames&quot;.</extracomment>
        <translation>fotogramas</translation>
    </message>
</context>
<context>
    <name>kf::KestrelApp</name>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>The language changes when Kestrel Frames starts again.</source>
        <translation>El idioma cambiará la próxima vez que se inicie Kestrel Frames.</translation>
    </message>
</context>
<context>
    <name>kf::LeftPaneView</name>
    <message>
        <source>Space plays and pauses, Left and Right step one frame, Q captures the frame shown.</source>
        <translation>Espacio reproduce y pausa, las flechas izquierda y derecha retroceden o avanzan un fotograma, Q captura el fotograma mostrado.</translation>
    </message>
</context>
<context>
    <name>kf::LoadErrorNotice</name>
    <message>
        <source>Dismiss</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Could not open %1</source>
        <extracomment>%1 is the video&apos;s file name.</extracomment>
        <translation>No se pudo abrir %1</translation>
    </message>
</context>
<context>
    <name>kf::LoadFailure</name>
    <message>
        <source>This file is not a video Kestrel Frames can read.</source>
        <translation>Este archivo no es un vídeo que Kestrel Frames pueda leer.</translation>
    </message>
    <message>
        <source>This file holds no video, only sound or pictures.</source>
        <translation>Este archivo no contiene vídeo, solo sonido o imágenes.</translation>
    </message>
    <message>
        <source>%1 (%2).</source>
        <extracomment>%1 is why a video did not open, without its full stop; %2 the system&apos;s reason.</extracomment>
        <translation>%1 (%2).</translation>
    </message>
    <message>
        <source>This file does not exist.</source>
        <translation>Este archivo no existe.</translation>
    </message>
    <message>
        <source>Kestrel Frames may not read this file.</source>
        <translation>Kestrel Frames no tiene permiso para leer este archivo.</translation>
    </message>
    <message>
        <source>Kestrel Frames could not decode this video.</source>
        <translation>Kestrel Frames no pudo decodificar este vídeo.</translation>
    </message>
    <message>
        <source>This video could not be opened.</source>
        <translation>No se pudo abrir este vídeo.</translation>
    </message>
</context>
<context>
    <name>kf::ManualTimeRow</name>
    <message>
        <source>Captured position (hours:minutes:seconds:frames)</source>
        <translation>Posición capturada (horas:minutos:segundos:fotogramas)</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
</context>
<context>
    <name>kf::ManualTimesSection</name>
    <message>
        <source>Scrub the player and press Q to add frames to the queue.</source>
        <translation>Recorre el reproductor y pulsa Q para añadir fotogramas a la cola.</translation>
    </message>
    <message>
        <source>Manual timestamps</source>
        <translation>Marcas de tiempo manuales</translation>
    </message>
</context>
<context>
    <name>kf::ModeSection</name>
    <message>
        <source>Interval</source>
        <translation>Intervalo</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation>Escenas</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modo</translation>
    </message>
</context>
<context>
    <name>kf::OptionsSection</name>
    <message>
        <source>Burn timestamp into image</source>
        <translation>Incrustar la hora en la imagen</translation>
    </message>
    <message>
        <source>Number filenames sequentially</source>
        <translation>Numerar los nombres de archivo</translation>
    </message>
    <message>
        <source>Sharpest nearby</source>
        <translation>El más nítido cercano</translation>
    </message>
    <message>
        <source>Skip near-duplicates</source>
        <translation>Omitir casi duplicados</translation>
    </message>
    <message>
        <source>Options…</source>
        <translation>Opciones…</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Each still is the sharpest frame within half a second of its time, so that motion blur is avoided.</source>
        <translation>Cada imagen fija es el fotograma más nítido a menos de medio segundo de su tiempo, para evitar el desenfoque de movimiento.</translation>
    </message>
    <message>
        <source>For Interval only: a captured frame is kept as it is, and Scenes already take the sharpest frame early in each shot.</source>
        <translation>Solo para Intervalo: un fotograma capturado se queda tal cual, y Escenas ya toma el fotograma más nítido al principio de cada plano.</translation>
    </message>
    <message>
        <source>A still that looks nearly the same as the last one written is left out.</source>
        <translation>Se omite una imagen fija casi igual a la última que se guardó.</translation>
    </message>
    <message>
        <source>For Interval and Scenes only: every captured frame is written.</source>
        <translation>Solo para Intervalo y Escenas: se guarda cada fotograma capturado.</translation>
    </message>
    <message>
        <source>Fast: nearest keyframes</source>
        <translation>Rápido: fotogramas clave más cercanos</translation>
    </message>
    <message>
        <source>Each still is the keyframe nearest to its time, within half the interval, named with the keyframe&apos;s own time: much faster on long videos. Where no keyframe lies that near, the exact frame is taken.</source>
        <translation>Cada imagen fija es el fotograma clave más cercano a su tiempo, dentro de la mitad del intervalo, y lleva en el nombre el tiempo de ese fotograma clave: mucho más rápido en vídeos largos. Si ningún fotograma clave está tan cerca, se toma el fotograma exacto.</translation>
    </message>
    <message>
        <source>For Interval only: captured frames and shots are taken exactly.</source>
        <translation>Solo para Intervalo: los fotogramas capturados y los planos se toman exactos.</translation>
    </message>
</context>
<context>
    <name>kf::OutputFolderSection</name>
    <message>
        <source>Change…</source>
        <translation>Cambiar…</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Carpeta de destino</translation>
    </message>
    <message>
        <source>no folder chosen</source>
        <translation>ninguna carpeta elegida</translation>
    </message>
</context>
<context>
    <name>kf::OutsideTransfer</name>
    <message>
        <source>The server did not answer in time.</source>
        <translation>El servidor no respondió a tiempo.</translation>
    </message>
</context>
<context>
    <name>kf::PlayerControls</name>
    <message>
        <source>Previous Frame</source>
        <translation>Fotograma anterior</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Next Frame</source>
        <translation>Fotograma siguiente</translation>
    </message>
    <message>
        <source>Mute (U)</source>
        <translation>Silenciar (U)</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Unmute (U)</source>
        <translation>Activar sonido (U)</translation>
    </message>
</context>
<context>
    <name>kf::PlayerView</name>
    <message>
        <source>Player</source>
        <translation>Reproductor</translation>
    </message>
</context>
<context>
    <name>kf::PointField</name>
    <message>
        <source>Start</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>In point, as a time</source>
        <translation>Punto de entrada, como tiempo</translation>
    </message>
    <message>
        <source>Out point, as a time</source>
        <translation>Punto de salida, como tiempo</translation>
    </message>
    <message>
        <source>Type the start as a time, such as 1:30.</source>
        <translation>Escribe el inicio como un tiempo, como 1:30.</translation>
    </message>
    <message>
        <source>Type the end as a time, such as 2:30.</source>
        <translation>Escribe el final como un tiempo, como 2:30.</translation>
    </message>
    <message>
        <source>Type a time, such as 1:30 or 90</source>
        <translation>Escribe un tiempo, como 1:30 o 90</translation>
    </message>
</context>
<context>
    <name>kf::PositionEntry</name>
    <message>
        <source>Type a time (1:23.5 or 83.5), a timecode (00:01:23:15) or a frame (#2505).</source>
        <translation>Escribe un tiempo (1:23.5 o 83.5), un código de tiempo (00:01:23:15) o un fotograma (#2505).</translation>
    </message>
    <message>
        <source>This video&apos;s frame rate is unknown: type a time.</source>
        <translation>Se desconoce la velocidad de fotogramas de este vídeo: escribe un tiempo.</translation>
    </message>
</context>
<context>
    <name>kf::QualityRow</name>
    <message>
        <source>Effort</source>
        <translation>Esfuerzo</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Calidad</translation>
    </message>
</context>
<context>
    <name>kf::ScenesSection</name>
    <message>
        <source>Higher finds more cuts, among them softer ones; lower finds only the plainest. Motion, pans and flashes within a shot never count.</source>
        <translation>Más alta encuentra más cortes, también los más suaves; más baja, solo los más claros. El movimiento, las panorámicas y los destellos dentro de un plano nunca cuentan.</translation>
    </message>
    <message>
        <source>No shot is shorter: a flicker of changes makes one cut at most.</source>
        <translation>Ningún plano es más corto: un parpadeo de cambios da como mucho un corte.</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Sensibilidad</translation>
    </message>
    <message>
        <source>Shortest shot</source>
        <translation>Plano más corto</translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation>Escenas</translation>
    </message>
    <message>
        <source>One still per shot, from early in the shot.</source>
        <translation>Una imagen fija por plano, del principio del plano.</translation>
    </message>
</context>
<context>
    <name>kf::SecondsField</name>
    <message>
        <source>Seconds</source>
        <translation>Segundos</translation>
    </message>
    <message>
        <source>Interval in seconds</source>
        <translation>Intervalo en segundos</translation>
    </message>
    <message>
        <source>Type the interval as a number of seconds.</source>
        <translation>Escribe el intervalo como un número de segundos.</translation>
    </message>
</context>
<context>
    <name>kf::SettingsFileSave</name>
    <message>
        <source>“%1” is not a folder</source>
        <translation>«%1» no es una carpeta</translation>
    </message>
    <message>
        <source>the new file could not be written</source>
        <translation>no se pudo escribir el archivo nuevo</translation>
    </message>
    <message>
        <source>the new file could not be written whole</source>
        <translation>no se pudo escribir el archivo nuevo completo</translation>
    </message>
    <message>
        <source>its folder cannot be made</source>
        <translation>no se puede crear su carpeta</translation>
    </message>
    <message>
        <source>another program holds the file</source>
        <translation>otro programa tiene el archivo en uso</translation>
    </message>
    <message>
        <source>its folder cannot be written</source>
        <translation>no se puede escribir en su carpeta</translation>
    </message>
    <message>
        <source>its lock file cannot be made</source>
        <translation>no se puede crear su archivo de bloqueo</translation>
    </message>
</context>
<context>
    <name>kf::SettingsPaneTexts</name>
    <message>
        <source>≈ every %1s at %2 fps</source>
        <extracomment>%1 is seconds with two decimals, %2 the frame rate.</extracomment>
        <translation>≈ cada %1 s a %2 fps</translation>
    </message>
    <message>
        <source>≈ every %1 frames at %2 fps</source>
        <translation>≈ cada %1 fotogramas a %2 fps</translation>
    </message>
    <message>
        <source>Shorter than one frame at %1 fps — use at least %2 seconds, or count in frames</source>
        <translation>Más corto que un fotograma a %1 fps: usa al menos %2 segundos o cuenta en fotogramas</translation>
    </message>
    <message numerus="yes">
        <source>%n frame will be exported</source>
        <translation>
            <numerusform>Se exportará %n fotograma</numerusform>
            <numerusform>Se exportarán %n fotogramas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n frames will be exported</source>
        <translation>
            <numerusform>Se exportará %n fotograma</numerusform>
            <numerusform>Se exportarán %n fotogramas</numerusform>
        </translation>
    </message>
    <message>
        <source>Finding shots… %1 %</source>
        <translation>Buscando planos… %1 %</translation>
    </message>
    <message numerus="yes">
        <source>%n shot → %n frame</source>
        <translation>
            <numerusform>%n plano → %n fotograma</numerusform>
            <numerusform>%n planos → %n fotogramas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n shots → %n frames</source>
        <translation>
            <numerusform>%n plano → %n fotograma</numerusform>
            <numerusform>%n planos → %n fotogramas</numerusform>
        </translation>
    </message>
    <message>
        <source>Exporting %1</source>
        <translation>Exportando %1</translation>
    </message>
    <message>
        <source>Exporting %1 — %2/%3</source>
        <extracomment>%1 is the video&apos;s file name, %2 the stills written, %3 the stills planned.</extracomment>
        <translation>Exportando %1 — %2/%3</translation>
    </message>
    <message>
        <source>%1% of height</source>
        <extracomment>The timestamp&apos;s font size: %1 is a per cent of the still&apos;s height, such as 3.5.</extracomment>
        <translation>%1 % de la altura</translation>
    </message>
</context>
<context>
    <name>kf::SettingsStore</name>
    <message>
        <source>Settings start from their defaults and are kept for this session only: “%1” is not a readable file.</source>
        <translation>Los ajustes empiezan con sus valores predeterminados y solo se guardan durante esta sesión: «%1» no es un archivo legible.</translation>
    </message>
    <message>
        <source>Some settings could not be read and start from their defaults (“%1”).</source>
        <translation>Algunos ajustes no se pudieron leer y empiezan con sus valores predeterminados («%1»).</translation>
    </message>
    <message>
        <source>Some settings could not be read and start from their defaults; the file as it was is kept as “%1”.</source>
        <translation>Algunos ajustes no se pudieron leer y empiezan con sus valores predeterminados; el archivo tal como estaba se guarda como «%1».</translation>
    </message>
    <message>
        <source>Settings are kept for this session only: they cannot be saved to “%1” (%2).</source>
        <translation>Los ajustes solo se guardan durante esta sesión: no se pueden guardar en «%1» (%2).</translation>
    </message>
</context>
<context>
    <name>kf::StripCellTexts</name>
    <message>
        <source>%1, captured</source>
        <extracomment>What a screen reader says of a thumbnail: %1 is its time.</extracomment>
        <translation>%1, capturado</translation>
    </message>
    <message>
        <source>%1, outside the in and out points</source>
        <translation>%1, fuera de los puntos de entrada y salida</translation>
    </message>
    <message>
        <source>Frames</source>
        <extracomment>What a screen reader calls the strip of thumbnails.</extracomment>
        <translation>Fotogramas</translation>
    </message>
    <message>
        <source>Left and Right Arrow move one thumbnail, Up and Down one row; Q captures the current frame; Space plays and pauses</source>
        <translation>Las flechas izquierda y derecha mueven una miniatura, arriba y abajo una fila; Q captura el fotograma actual; Espacio reproduce y pausa</translation>
    </message>
</context>
<context>
    <name>kf::StripTransportBar</name>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
</context>
<context>
    <name>kf::StripTransportTexts</name>
    <message>
        <source>every frame · 1:1</source>
        <translation>cada fotograma · 1:1</translation>
    </message>
    <message>
        <source>every %1 fr · %2</source>
        <extracomment>Under the strip: %1 frames between thumbnails, %2 the time between them (&quot;660ms&quot;, &quot;1.50s&quot;).</extracomment>
        <translation>cada %1 fot. · %2</translation>
    </message>
    <message>
        <source>frame %1</source>
        <extracomment>The current frame number under the strip.</extracomment>
        <translation>fotograma %1</translation>
    </message>
    <message>
        <source>Play/Pause (Space) · J/K/L shuttle · Alt+Left/Right Arrow jump 30s · Shift+Left/Right Arrow jump 1min</source>
        <translation>Reproducir/Pausa (Espacio) · J/K/L lanzadera · Alt+Flecha izquierda/derecha salta 30 s · Mayús+Flecha izquierda/derecha salta 1 min</translation>
    </message>
    <message>
        <source>Spacing between thumbnails at the current zoom</source>
        <translation>Separación entre miniaturas con el zoom actual</translation>
    </message>
    <message>
        <source>Zoom out (−)</source>
        <translation>Reducir (−)</translation>
    </message>
    <message>
        <source>Zoom in (+)</source>
        <translation>Ampliar (+)</translation>
    </message>
    <message>
        <source>Reset zoom (Ctrl+0)</source>
        <translation>Restablecer zoom (Ctrl+0)</translation>
    </message>
</context>
<context>
    <name>kf::StripZoomBar</name>
    <message>
        <source>Zoom Out</source>
        <translation>Reducir</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Reset Zoom</source>
        <translation>Restablecer zoom</translation>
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
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Previous match (Shift+Return)</source>
        <translation>Coincidencia anterior (Mayús+Intro)</translation>
    </message>
    <message>
        <source>Next match (Return)</source>
        <translation>Coincidencia siguiente (Intro)</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>Close the find bar (Esc)</source>
        <translation>Cerrar la barra de búsqueda (Esc)</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>No encontrado</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <extracomment>The match shown and the number of matches: &quot;2 of 5&quot;.</extracomment>
        <translation>%1 de %2</translation>
    </message>
</context>
<context>
    <name>kf::TimestampOptions</name>
    <message>
        <source>Outline</source>
        <translation>Contorno</translation>
    </message>
    <message>
        <source>Backdrop</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>Timestamp position</source>
        <translation>Posición de la hora</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Tamaño de letra</translation>
    </message>
    <message>
        <source>Label style</source>
        <translation>Estilo de la etiqueta</translation>
    </message>
</context>
<context>
    <name>kf::UpdateCheckMessage</name>
    <message>
        <source>Check for Updates</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>Open Download Page</source>
        <translation>Abrir página de descarga</translation>
    </message>
</context>
<context>
    <name>kf::UpdateController</name>
    <message>
        <source>It was built without the maker&apos;s web site, so it does not look for newer versions. The place this copy came from can tell you about updates.</source>
        <translation>Se compiló sin el sitio web del autor, así que no busca versiones nuevas. El lugar de donde procede esta copia puede informarte de las actualizaciones.</translation>
    </message>
    <message>
        <source>The update server sent more data than an update notice can hold.</source>
        <translation>El servidor de actualizaciones envió más datos de los que caben en un aviso de actualización.</translation>
    </message>
    <message>
        <source>The update server did not answer in time.</source>
        <translation>El servidor de actualizaciones no respondió a tiempo.</translation>
    </message>
    <message>
        <source>The update server could not be reached: %1</source>
        <translation>No se pudo contactar con el servidor de actualizaciones: %1</translation>
    </message>
    <message>
        <source>The update server answered with a redirect (HTTP %1), which is not followed.</source>
        <translation>El servidor de actualizaciones respondió con una redirección (HTTP %1), que no se sigue.</translation>
    </message>
    <message>
        <source>The update server answered with HTTP status %1.</source>
        <translation>El servidor de actualizaciones respondió con el estado HTTP %1.</translation>
    </message>
</context>
<context>
    <name>kf::UpdateFeed</name>
    <message>
        <source>The update information could not be read (%1 at byte %2).</source>
        <translation>No se pudo leer la información de actualización (%1 en el byte %2).</translation>
    </message>
    <message>
        <source>The update information is not in the expected form.</source>
        <translation>La información de actualización no tiene la forma esperada.</translation>
    </message>
    <message>
        <source>The update information does not name a valid version.</source>
        <translation>La información de actualización no indica una versión válida.</translation>
    </message>
    <message>
        <source>This build of Kestrel Frames has no update source.</source>
        <translation>Esta compilación de Kestrel Frames no tiene fuente de actualizaciones.</translation>
    </message>
    <message>
        <source>The check for updates did not succeed.</source>
        <translation>La búsqueda de actualizaciones no tuvo éxito.</translation>
    </message>
    <message>
        <source>Kestrel Frames %1 is available. You have version %2.</source>
        <translation>Kestrel Frames %1 está disponible. Tienes la versión %2.</translation>
    </message>
    <message>
        <source>Kestrel Frames %1 is the newest version.</source>
        <translation>Kestrel Frames %1 es la versión más reciente.</translation>
    </message>
</context>
<context>
    <name>kf::VideoInvitation</name>
    <message>
        <source>Drop a video here</source>
        <translation>Suelta un vídeo aquí</translation>
    </message>
    <message>
        <source>or pick one below</source>
        <translation>o elige uno abajo</translation>
    </message>
    <message>
        <source>Pick video…</source>
        <translation>Elegir vídeo…</translation>
    </message>
</context>
<context>
    <name>kf::VideoOpenPanel</name>
    <message>
        <source>Videos (%1)</source>
        <translation>Vídeos (%1)</translation>
    </message>
    <message>
        <source>Choose Videos</source>
        <translation>Elegir vídeos</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Choose Output Folder</source>
        <translation>Elegir carpeta de destino</translation>
    </message>
</context>
</TS>
