export const logoUrl = '/assets/logo.png';
export const sidebarLogoUrl = '/assets/logo-sidebar.png';
export const iconLogoUrl = '/assets/logo-icon.png';
