# The package a host application ships: build/win32/dist/skyrell_cloud-VERSION-win32.zip with the
# plug-in, the development cloud in a folder of its own, and the README for host developers.
# scripts/package.sh copies it to dist/.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(SKY_DIST_NAME skyrell_cloud-${PROJECT_VERSION}-win32)
set(SKY_DIST_ZIP ${CMAKE_BINARY_DIR}/dist/${SKY_DIST_NAME}.zip)
add_custom_command(OUTPUT ${SKY_DIST_ZIP}
                   COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/packdist.py --name ${SKY_DIST_NAME}
                           --plugin $<TARGET_FILE:skyrell_cloud> --stand-in $<TARGET_FILE:SkyrellSDK>
                           --readme ${CMAKE_SOURCE_DIR}/docs/package/README.txt
                           --header ${CMAKE_SOURCE_DIR}/include/skyrell_cloud.h --import-library ${SKY_IMPORT_LIBRARY}
                           --out ${SKY_DIST_ZIP}
                           --strip ${CMAKE_STRIP}
                   DEPENDS skyrell_cloud SkyrellSDK skyrell_cloud_import_library ${SKY_IMPORT_LIBRARY}
                           ${CMAKE_SOURCE_DIR}/include/skyrell_cloud.h ${CMAKE_SOURCE_DIR}/tools/packdist.py
                           ${CMAKE_SOURCE_DIR}/docs/package/README.txt
                   COMMENT "Packing ${SKY_DIST_NAME}.zip" VERBATIM)
add_custom_target(dist ALL DEPENDS ${SKY_DIST_ZIP})
