# Puts the page's own files beside the linked program in the served folder,
# writes the service worker with the list of files it keeps and a version
# drawn from their contents, writes a gzip copy of each file that
# compresses, and removes every other file, so that the folder holds only
# what the page serves.
#   cmake -DSOURCE=web/ -DICONS=ICON-THEME-DIR -DOUT=build/web -P assemble.cmake
cmake_minimum_required(VERSION 3.18)
foreach(name SOURCE ICONS OUT)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "assemble.cmake needs -D${name}=...")
  endif()
endforeach()

file(COPY ${SOURCE}/index.html ${SOURCE}/manifest.webmanifest DESTINATION ${OUT})
# The icons under flat names: the favicon, the manifest's and the scalable one.
foreach(size 32 256)
  configure_file(${ICONS}/${size}x${size}/apps/bronquel.png ${OUT}/icon-${size}.png COPYONLY)
endforeach()
configure_file(${ICONS}/scalable/apps/bronquel.svg ${OUT}/icon.svg COPYONLY)

# What the service worker keeps, in the order it fetches them.
set(kept index.html bronquel.js bronquel.wasm bronquel.data manifest.webmanifest
    icon-32.png icon-256.png icon.svg)
set(digests "")
set(list "")
foreach(file ${kept})
  if(NOT EXISTS ${OUT}/${file})
    message(FATAL_ERROR "assemble.cmake: ${OUT}/${file} is missing")
  endif()
  file(SHA256 ${OUT}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND list "  \"${file}\",\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 BRONQUEL_WEB_VERSION)
set(BRONQUEL_WEB_FILES "${list}")
configure_file(${SOURCE}/sw.js ${OUT}/sw.js @ONLY)

# Gzip copies for the server to send to browsers that take them; PNG
# files are compressed already.
find_program(GZIP gzip REQUIRED)
set(served ${kept} sw.js)
set(compressed "")
foreach(file ${served})
  if(NOT file MATCHES "\\.png$")
    execute_process(COMMAND ${GZIP} -9 -n -c ${OUT}/${file} OUTPUT_FILE ${OUT}/${file}.gz
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "assemble.cmake: gzip failed on ${file}")
    endif()
    list(APPEND compressed ${file}.gz)
  endif()
endforeach()

file(GLOB present RELATIVE ${OUT} ${OUT}/* ${OUT}/.*)
foreach(entry ${present})
  if(NOT entry IN_LIST served AND NOT entry IN_LIST compressed)
    file(REMOVE_RECURSE ${OUT}/${entry})
  endif()
endforeach()
