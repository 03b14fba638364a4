# Writes hueprobe's desktop launcher at install time, so its paths follow the prefix
# the install actually uses (cmake --install build --prefix ...). The program reads its
# palette and pointer files from its working directory: the installed resource folder.
set(prefix "${CMAKE_INSTALL_PREFIX}")
set(launcher "$ENV{DESTDIR}${prefix}/share/applications/hueprobe.desktop")
file(WRITE "${launcher}" "[Desktop Entry]
Type=Application
Name=Hueprobe
Comment=Pick a colour from the screen or type it; read it as RGB, HTML and OpenGL values
Exec=${prefix}/bin/hueprobe
Path=${prefix}/share/hueprobe
Terminal=false
Categories=Graphics;
")
message(STATUS "Installing: ${launcher}")
