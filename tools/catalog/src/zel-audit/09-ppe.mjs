export default {
  code: 'PPE',
  nameVi: 'Bảo hộ lao động (PPE)',
  nameEn: 'PPE',
  groups: [
    {
      label: 'Trang cấp PPE',
      items: [
        ['Danh mục trang cấp PPE được xác định theo rủi ro của từng vị trí công việc', 'PPE entitlements are set according to the risks of each job'],
        ['PPE được cấp phát đầy đủ, miễn phí và có ký nhận', 'PPE is issued in full, free of charge, and receipt is signed for'],
        ['PPE đạt tiêu chuẩn và có chứng nhận hợp quy đối với loại phải chứng nhận', 'PPE meets the standards and carries conformity certification where required'],
      ],
    },
    {
      label: 'Sử dụng và quản lý PPE',
      items: [
        ['Người lao động sử dụng đúng PPE tại hiện trường', 'Workers wear the right PPE on the shop floor'],
        ['PPE được kiểm tra, thay thế khi hư hỏng và bảo quản đúng cách', 'PPE is inspected, replaced when damaged and stored properly'],
        ['Biển báo bắt buộc sử dụng PPE được đặt tại các khu vực yêu cầu', 'Mandatory PPE signs are posted in the areas that require them'],
      ],
    },
  ],
};
