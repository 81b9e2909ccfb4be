# The installed tree, which the release zip holds as it is: the 32-bit DLL
# in bin/ with its import libraries in lib/, the 64-bit one in bin/x64/ and
# lib/x64/, the headers and the installer kits in include/, and the CMake
# package and a pkg-config file for each DLL.
include(CMakePackageConfigHelpers)

# pelwick_install_width(FOLDER WIDTH): one DLL's files, "" or "/x64".
function(pelwick_install_width folder width)
    install(FILES ${PELWICK_ROOT}/bin${folder}/Pelwick.dll DESTINATION bin${folder})
    install(FILES ${PELWICK_ROOT}/lib${folder}/libpelwick.dll.a ${PELWICK_ROOT}/lib${folder}/Pelwick.lib
        DESTINATION lib${folder})
    # Found from the file's own folder, lib/pkgconfig or lib/x64/pkgconfig.
    set(PELWICK_PC_FOLDER ${folder})
    set(PELWICK_PC_WIDTH ${width})
    if(folder)
        set(PELWICK_PC_UP ../../..)
    else()
        set(PELWICK_PC_UP ../..)
    endif()
    configure_file(${CMAKE_SOURCE_DIR}/cmake/pelwick.pc.in ${CMAKE_BINARY_DIR}/pkgconfig${folder}/pelwick.pc @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/pkgconfig${folder}/pelwick.pc DESTINATION lib${folder}/pkgconfig)
endfunction()

pelwick_install_width("" 32-bit)
pelwick_install_width("/x64" 64-bit)

install(FILES include/pelwick.h include/pelwick.hpp include/pelwick.nsh include/pelwick.iss DESTINATION include)

configure_file(${CMAKE_SOURCE_DIR}/cmake/PelwickConfig.cmake.in ${CMAKE_BINARY_DIR}/PelwickConfig.cmake @ONLY)
# The version decides, not the pointer size: the tree may hold both DLLs.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/PelwickConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES ${CMAKE_BINARY_DIR}/PelwickConfig.cmake ${CMAKE_BINARY_DIR}/PelwickConfigVersion.cmake
    DESTINATION lib/cmake/Pelwick)
