import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import react from '@vitejs/plugin-react';
import { defineConfig, type Plugin } from 'vite';

// The page asks for the logo at "/logo.png" and the brand module at "/assets/logo.png":
// one file in public/, emitted a second time under assets/.
function logoUnderAssets(): Plugin {
  const logo = fileURLToPath(new URL('./public/logo.png', import.meta.url));
  return {
    name: 'kestrova-logo-under-assets',
    apply: 'build',
    generateBundle() {
      this.emitFile({ type: 'asset', fileName: 'assets/logo.png', source: readFileSync(logo) });
    },
  };
}

export default defineConfig({
  base: './',
  plugins: [react(), logoUnderAssets()],
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    chunkSizeWarningLimit: 4096,
  },
});
